/*
 * Turns the text of an element's attributes into integers, colours and rectangles. The readers all
 * look attributes up through GetAttr, then convert the text; malformed numbers become values
 * rather than errors, so only absence is reported.
 */
#include "AttrReaders.h"

#include "Wrapping.h"
#include "mbstring.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

unsigned HexComponent(const std::string& value, std::size_t offset) {
    if (offset >= value.size())
        return 0;
    unsigned component = 0;
    if (std::sscanf(value.substr(offset, 2).c_str(), "%X", &component) != 1)
        return 0;
    // The mask matters for a pair such as "-1", which scans as a wrapped negative and yields 0xFF.
    return component & 0xFF;
}

} // namespace

// Text without leading digits gives 0, and "12px" gives 12.
int ParseDecimal(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Red comes first in the text but lands in the low byte: "FF8000" gives 0x0080FF. Missing pairs
// count as 0.
COLORREF ParseColor(const std::string& text) {
    return HexComponent(text, 0) | HexComponent(text, 2) << 8 | HexComponent(text, 4) << 16;
}

// The first match wins, and out keeps its value when there is none.
bool GetAttr(const XmlNode& element, const char* name, std::string& out) {
    for (std::size_t i = 0; i < element.AttrCount(); ++i) {
        const XmlAttr& attr = element.Attr(i);
        if (MbsEqualNoCase(attr.Name(), name)) {
            out = attr.Value();
            return true;
        }
    }
    return false;
}

bool GetAttrInt(const XmlNode& element, const char* name, int& out) {
    std::string value;
    if (!GetAttr(element, name, value))
        return false;
    out = ParseDecimal(value);
    return true;
}

RECT ReadRect(const XmlNode& element) {
    RECT rect{0, 0, 0, 0};
    int left = 0;
    int top = 0;
    if (GetAttrInt(element, "left", left) && GetAttrInt(element, "top", top)) {
        rect.left = rect.right = left;
        rect.top = rect.bottom = top;
    }
    int width = 0;
    int height = 0;
    // A lone width or height is ignored, leaving the rectangle empty at its position.
    if (GetAttrInt(element, "width", width) && GetAttrInt(element, "height", height)) {
        rect.right = qv::AddWrapping(rect.left, width);
        rect.bottom = qv::AddWrapping(rect.top, height);
    }
    return rect;
}

COLORREF ReadColor(const XmlNode& element, const char* name) {
    std::string value;
    if (!GetAttr(element, name, value))
        return 0;
    return ParseColor(value);
}
