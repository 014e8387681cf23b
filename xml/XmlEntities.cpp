#include "XmlNode.h"

const XmlEntityTable g_xmlEntities = {
    {'&', "&amp;", 5}, {'"', "&quot;", 6}, {'\'', "&apos;", 6}, {'<', "&lt;", 4}, {'>', "&gt;", 4},
};

namespace {

// Rows whose length does not fit their text field never match, so a faulty
// table can neither read beyond a row nor stall the scan.
bool EntityAt(const XmlEntity& entity, const std::string& text, std::size_t pos) {
    const auto length = static_cast<std::size_t>(entity.length);
    return entity.length > 0 && length < sizeof entity.text &&
           text.compare(pos, length, entity.text, length) == 0;
}

const XmlEntity* FindEntityAt(const XmlEntityTable& entities, const std::string& text,
                              std::size_t pos) {
    for (const XmlEntity& entity : entities) {
        if (EntityAt(entity, text, pos))
            return &entity;
    }
    return nullptr;
}

} // namespace

std::string XmlDecodeEntities(const XmlEntityTable& entities, const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (const XmlEntity* entity = FindEntityAt(entities, text, pos)) {
            decoded.push_back(entity->character);
            pos += static_cast<std::size_t>(entity->length);
        } else {
            decoded.push_back(text[pos]);
            ++pos;
        }
    }
    return decoded;
}
