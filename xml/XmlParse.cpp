#include "XmlLinks.h"
#include "XmlNode.h"
#include "XmlScan.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

XmlParseInfo g_xmlParseInfo;

namespace {

// How values and text have their entities decoded during one parse.
enum class Decoding {
    None,
    // Every row that can match begins with '&': a value without one is left as it is.
    Ampersand,
    Table,
};

Decoding DecodingOf(const XmlParseInfo& info) {
    if (!info.decodeEntities || info.entities == nullptr)
        return Decoding::None;
    for (const XmlEntity& entity : *info.entities) {
        const bool canMatch =
            entity.length > 0 && static_cast<std::size_t>(entity.length) < sizeof entity.text;
        if (canMatch && entity.text[0] != '&')
            return Decoding::Table;
    }
    return Decoding::Ampersand;
}

bool IsTagNameEnd(char c) {
    return c == ' ' || c == '/' || c == '>';
}

bool IsAttributeNameEnd(char c) {
    return c == ' ' || c == '=';
}

bool IsEndTagNameEnd(char c) {
    return c == ' ' || c == '>';
}

bool SameBytes(const char* begin, const char* end, const std::string& name) {
    const auto length = static_cast<std::size_t>(end - begin);
    return length == name.size() && std::memcmp(begin, name.data(), length) == 0;
}

// Makes room for one more element in steps that double, so that reserving
// before each push_back stays linear.
template <typename T> void ReserveOneMore(std::vector<T>& v) {
    if (v.size() == v.capacity())
        v.reserve(v.size() * 2 + 16);
}

} // namespace

// One parse: elements still open are kept on an explicit stack, innermost
// last, so that the nesting depth of a document does not bound the call
// stack. The children of the open elements wait in one list, in document
// order, until their parent is closed; then they are placed in the tree's
// Links as one array. The attributes of a start tag wait likewise. Whatever
// waits belongs to the builder, which frees it if the parse is cut short by
// an exception.
class XmlNode::Builder {
  public:
    Builder(XmlNode& top, XmlParseInfo& info)
        : m_info(info), m_links(top.LinksOfTree()), m_decoding(DecodingOf(info)) {}
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder() {
        for (XmlNode* node : m_pending) {
            if (node != nullptr)
                node->~XmlNode();
        }
        for (XmlAttr* attr : m_attributes) {
            if (attr != nullptr)
                attr->~XmlAttr();
        }
    }

    const char* ReadDocument(XmlNode& top, const char* p);

    const char* ReadAttributes(XmlNode& node, const char* p) {
        const char* end = ReadAttributeList(node, p);
        LinkAttributes(node);
        return end;
    }

  private:
    // Where reading stands after part of an element: inContent means the
    // element's content goes on at pos; otherwise the element is finished and
    // pos is its result.
    struct Step {
        const char* pos;
        bool inContent;
    };

    XmlNode& OpenChild();
    void CloseInnermost();
    Step StartTag(XmlNode& node, const char* p);
    Step AfterChild(XmlNode& node, const char* r);
    const char* EndTag(XmlNode& node, const char* r);
    const char* ReadText(XmlNode& node, const char* p);
    const char* ReadAttributeList(XmlNode& node, const char* p);
    XmlAttr& NewAttribute(XmlNode& owner, const char* nameBegin, const char* nameEnd);
    void LinkAttributes(XmlNode& node);
    void AssignValue(const char* begin, const XmlRun& run, std::string& target) const;

    std::size_t OffsetOf(const char* pos) const {
        return m_info.textBegin == nullptr ? kXmlNoOffset
                                           : static_cast<std::size_t>(pos - m_info.textBegin);
    }
    // Only the first error is kept, unless the caller collects them all.
    bool RecordsError() const { return m_info.errors != nullptr || !m_info.hasError; }
    void RecordError(const char* pos, int code, std::string text);

    XmlParseInfo& m_info;
    Links& m_links;
    const Decoding m_decoding;
    std::vector<XmlNode*> m_open;
    // Per open element, where its children begin in m_pending.
    std::vector<std::size_t> m_childrenFrom;
    std::vector<XmlNode*> m_pending;
    std::vector<XmlAttr*> m_attributes;
};

void XmlNode::Builder::RecordError(const char* pos, int code, std::string text) {
    if (m_info.errors != nullptr)
        m_info.errors->push_back({code, OffsetOf(pos), text});
    if (m_info.hasError)
        return;
    m_info.hasError = true;
    m_info.errorPos = pos;
    m_info.errorCode = code;
    m_info.errorText = std::move(text);
}

const char* XmlNode::Builder::ReadDocument(XmlNode& top, const char* p) {
    // Children that a node already had stay in front of those read now.
    m_pending.assign(top.m_children, top.m_children + top.m_childCount);
    top.m_childCount = 0;
    m_open.push_back(&top);
    m_childrenFrom.push_back(0);
    Step step = StartTag(top, p);
    for (;;) {
        while (!step.inContent) {
            CloseInnermost();
            if (m_open.empty())
                return step.pos;
            step = AfterChild(*m_open.back(), step.pos);
        }
        if (*step.pos == '\0') {
            // An element left open at the end of the text keeps what was read.
            step.inContent = false;
            continue;
        }
        step = StartTag(OpenChild(), step.pos);
    }
}

XmlNode& XmlNode::Builder::OpenChild() {
    ReserveOneMore(m_open);
    ReserveOneMore(m_childrenFrom);
    m_pending.push_back(nullptr);
    XmlNode* child = new (m_links.objects.Allocate(sizeof(XmlNode))) XmlNode(m_open.back());
    m_pending.back() = child;
    m_open.push_back(child);
    m_childrenFrom.push_back(m_pending.size());
    return *child;
}

void XmlNode::Builder::CloseInnermost() {
    XmlNode& node = *m_open.back();
    const std::size_t from = m_childrenFrom.back();
    const std::size_t count = m_pending.size() - from;
    if (count != 0) {
        node.m_children = m_links.children.Place(m_pending.data() + from, count, nullptr, 0);
        node.m_childCount = static_cast<std::uint32_t>(count);
        m_pending.resize(from);
    }
    m_open.pop_back();
    m_childrenFrom.pop_back();
}

XmlNode::Builder::Step XmlNode::Builder::StartTag(XmlNode& node, const char* p) {
    const char* open = XmlFindCharIf(p, [](char c) { return c == '<'; });
    if (open == nullptr)
        return {nullptr, false};
    if (open[1] == '/')
        return {open, false};
    const char* nameEnd = XmlFindCharIf(open + 1, IsTagNameEnd);
    if (nameEnd == nullptr)
        return {nullptr, false};
    node.m_name.assign(open + 1, nameEnd);
    node.m_startOffset = OffsetOf(open);
    const char* q = ReadAttributes(node, nameEnd);
    if (q == nullptr)
        return {nullptr, false};
    if (*q == '/') {
        if (q[1] == '>') {
            node.m_endOffset = OffsetOf(q + 2);
            return {q + 2, false};
        }
        if (RecordsError())
            RecordError(q + 1, 1, "Element must be closed.");
        return {q + 1, false};
    }
    // Error 4 can leave q at the terminating NUL, which must not be stepped over.
    if (*q != '\0')
        ++q;
    return {ReadText(node, q), true};
}

XmlNode::Builder::Step XmlNode::Builder::AfterChild(XmlNode& node, const char* r) {
    // A child without a name met an end tag or was written "< name>"; it is not kept.
    if (m_pending.back()->m_name.empty()) {
        XmlNode* dropped = m_pending.back();
        m_pending.pop_back();
        dropped->~XmlNode();
    }
    if (r == nullptr)
        return {nullptr, false};
    if (r[0] == '<' && r[1] == '/')
        return {EndTag(node, r), false};
    if (node.m_text.empty() && *r != '<')
        return {ReadText(node, r), true};
    return {r, true};
}

const char* XmlNode::Builder::EndTag(XmlNode& node, const char* r) {
    const char* nameBegin = XmlSkipSpaces(r + 2);
    const char* nameEnd = XmlFindCharIf(nameBegin, IsEndTagNameEnd);
    if (nameEnd == nullptr) {
        if (RecordsError())
            RecordError(nameBegin, 2, "it must be closed with </" + node.m_name + ">");
        return nameBegin;
    }
    const char* after = nameEnd + 1;
    node.m_endOffset = OffsetOf(after);
    if (!SameBytes(nameBegin, nameEnd, node.m_name) && RecordsError())
        RecordError(after, 3,
                    "'<" + node.m_name + "> ... </" + std::string(nameBegin, nameEnd) +
                        ">' is not wel-formed.");
    return after;
}

const char* XmlNode::Builder::ReadText(XmlNode& node, const char* p) {
    const XmlRun run = XmlFindUnescaped(p, '<');
    AssignValue(p, run, node.m_text);
    return run.end;
}

const char* XmlNode::Builder::ReadAttributeList(XmlNode& node, const char* p) {
    for (;;) {
        if (p == nullptr || *p == '\0')
            return nullptr;
        p = XmlSkipSpaces(p);
        if (*p == '>' || *p == '/')
            return p;
        const char* nameEnd = XmlFindCharIf(p, IsAttributeNameEnd);
        if (nameEnd == nullptr) {
            if (RecordsError())
                RecordError(p, 4, "<" + node.m_name + "> attribute has error ");
            return p;
        }
        XmlAttr& attr = NewAttribute(node, p, nameEnd);
        attr.m_nameOffset = OffsetOf(p);
        p = XmlSkipSpaces(nameEnd);
        if (*p != '=')
            continue;
        p = XmlSkipSpaces(p + 1);
        if (*p == '"' || *p == '\'') {
            const XmlRun run = XmlFindUnescaped(p + 1, *p);
            attr.m_valueOffset = OffsetOf(p + 1);
            AssignValue(p + 1, run, attr.m_value);
            // Without its closing quote the value ran to the end of the text.
            p = *run.end == '\0' ? run.end : run.end + 1;
        } else {
            const XmlRun run = XmlFindAnyUnescaped(p, " >");
            attr.m_valueOffset = OffsetOf(p);
            AssignValue(p, run, attr.m_value);
            p = run.end;
        }
    }
}

XmlAttr& XmlNode::Builder::NewAttribute(XmlNode& owner, const char* nameBegin,
                                        const char* nameEnd) {
    m_attributes.push_back(nullptr);
    XmlAttr* attr =
        new (m_links.objects.Allocate(sizeof(XmlAttr))) XmlAttr(&owner, nameBegin, nameEnd);
    m_attributes.back() = attr;
    return *attr;
}

// Attributes that the node already had stay in front of those read now.
void XmlNode::Builder::LinkAttributes(XmlNode& node) {
    if (m_attributes.empty())
        return;
    node.m_attributes = m_links.attributes.Place(node.m_attributes, node.m_attrCount,
                                                 m_attributes.data(), m_attributes.size());
    node.m_attrCount += static_cast<std::uint32_t>(m_attributes.size());
    m_attributes.clear();
}

// Values and text drop their escapes, may be trimmed and have their entities
// decoded. What the run holds spares the search for backslashes and, when no
// '&' can have come out of them, the decoding.
void XmlNode::Builder::AssignValue(const char* begin, const XmlRun& run,
                                   std::string& target) const {
    if (!XmlCopyRange(begin, run.end, target, m_info.trimValues, run.escapes) ||
        m_decoding == Decoding::None)
        return;
    if (m_decoding == Decoding::Ampersand &&
        (run.escapes ? std::memchr(target.data(), '&', target.size()) == nullptr : !run.ampersands))
        return;
    target = XmlDecodeEntities(*m_info.entities, target);
}

const char* XmlNode::Parse(const char* p, XmlParseInfo& info) {
    Builder builder(*this, info);
    return builder.ReadDocument(*this, p);
}

const char* XmlNode::ParseAttributes(const char* p, XmlParseInfo& info) {
    Builder builder(*this, info);
    return builder.ReadAttributes(*this, p);
}
