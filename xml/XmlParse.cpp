#include "XmlNode.h"
#include "XmlScan.h"

#include "mbstring.h"

#include <utility>

XmlParseInfo g_xmlParseInfo;

namespace {

std::size_t OffsetOf(const XmlParseInfo& info, const char* pos) {
    return info.textBegin == nullptr ? kXmlNoOffset
                                     : static_cast<std::size_t>(pos - info.textBegin);
}

void RecordError(XmlParseInfo& info, const char* pos, int code, std::string text) {
    if (info.errors != nullptr)
        info.errors->push_back({code, OffsetOf(info, pos), text});
    if (info.hasError)
        return;
    info.hasError = true;
    info.errorPos = pos;
    info.errorCode = code;
    info.errorText = std::move(text);
}

// Values and text drop their escapes, may be trimmed and have their entities decoded.
void AssignValue(const char* begin, const char* end, std::string& target,
                 const XmlParseInfo& info) {
    if (XmlCopyRange(begin, end, target, info.trimValues, true) && info.decodeEntities &&
        info.entities != nullptr)
        target = XmlDecodeEntities(*info.entities, target);
}

std::string CopyName(const char* begin, const char* end) {
    std::string name;
    XmlCopyRange(begin, end, name, false, false);
    return name;
}

} // namespace

// Elements still open are kept on an explicit stack, innermost last, so that
// the nesting depth of a document does not bound the call stack.
const char* XmlNode::Parse(const char* p, XmlParseInfo& info) {
    std::vector<XmlNode*> open{this};
    ParseStep step = ParseStartTag(p, info);
    for (;;) {
        while (!step.inContent) {
            open.pop_back();
            if (open.empty())
                return step.pos;
            step = open.back()->AfterChild(step.pos, info);
        }
        if (*step.pos == '\0') {
            // An element left open at the end of the text keeps what was read.
            step.inContent = false;
            continue;
        }
        XmlNode& child = open.back()->AppendChild();
        open.push_back(&child);
        step = child.ParseStartTag(step.pos, info);
    }
}

XmlNode::ParseStep XmlNode::ParseStartTag(const char* p, XmlParseInfo& info) {
    const char* open = MbsChr(p, '<');
    if (open == nullptr)
        return {nullptr, false};
    if (open[1] == '/')
        return {open, false};
    const char* nameEnd = MbsPbrk(open + 1, " />");
    if (nameEnd == nullptr)
        return {nullptr, false};
    m_name = CopyName(open + 1, nameEnd);
    m_startOffset = OffsetOf(info, open);
    const char* q = ParseAttributes(nameEnd, info);
    if (q == nullptr)
        return {nullptr, false};
    if (*q == '/') {
        if (q[1] == '>') {
            m_endOffset = OffsetOf(info, q + 2);
            return {q + 2, false};
        }
        RecordError(info, q + 1, 1, "Element must be closed.");
        return {q + 1, false};
    }
    // Error 4 can leave q at the terminating NUL, which must not be stepped over.
    if (*q != '\0')
        ++q;
    return {ReadText(q, info), true};
}

XmlNode::ParseStep XmlNode::AfterChild(const char* r, XmlParseInfo& info) {
    // A child without a name met an end tag or was written "< name>"; it is not kept.
    if (m_children.back()->m_name.empty())
        m_children.pop_back();
    if (r == nullptr)
        return {nullptr, false};
    if (r[0] == '<' && r[1] == '/')
        return {ParseEndTag(r, info), false};
    if (m_text.empty() && *r != '<')
        return {ReadText(r, info), true};
    return {r, true};
}

const char* XmlNode::ParseEndTag(const char* r, XmlParseInfo& info) {
    const char* nameBegin = XmlSkipSpaces(r + 2);
    const char* nameEnd = MbsPbrk(nameBegin, " >");
    if (nameEnd == nullptr) {
        RecordError(info, nameBegin, 2, "it must be closed with </" + m_name + ">");
        return nameBegin;
    }
    const std::string endName = CopyName(nameBegin, nameEnd);
    const char* after = nameEnd + 1;
    m_endOffset = OffsetOf(info, after);
    if (MbsCmp(endName.c_str(), m_name.c_str()) != 0)
        RecordError(info, after, 3, "'<" + m_name + "> ... </" + endName + ">' is not wel-formed.");
    return after;
}

const char* XmlNode::ReadText(const char* p, const XmlParseInfo& info) {
    const char* end = XmlFindUnescaped(p, '<');
    AssignValue(p, end, m_text, info);
    return end;
}

const char* XmlNode::ParseAttributes(const char* p, XmlParseInfo& info) {
    for (;;) {
        if (p == nullptr || *p == '\0')
            return nullptr;
        p = XmlSkipSpaces(p);
        if (*p == '>' || *p == '/')
            return p;
        const char* nameEnd = MbsPbrk(p, " =");
        if (nameEnd == nullptr) {
            RecordError(info, p, 4, "<" + m_name + "> attribute has error ");
            return p;
        }
        XmlAttr& attr = AppendAttribute(CopyName(p, nameEnd));
        attr.m_nameOffset = OffsetOf(info, p);
        p = XmlSkipSpaces(nameEnd);
        if (*p != '=')
            continue;
        p = XmlSkipSpaces(p + 1);
        if (*p == '"' || *p == '\'') {
            const char* end = XmlFindUnescaped(p + 1, *p);
            attr.m_valueOffset = OffsetOf(info, p + 1);
            AssignValue(p + 1, end, attr.m_value, info);
            // Without its closing quote the value ran to the end of the text.
            p = *end == '\0' ? end : end + 1;
        } else {
            const char* end = XmlFindAnyUnescaped(p, " >");
            attr.m_valueOffset = OffsetOf(info, p);
            AssignValue(p, end, attr.m_value, info);
            p = end;
        }
    }
}
