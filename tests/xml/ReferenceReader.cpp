/*
 * Parses markup in a NUL-terminated buffer into a tree of nodes and attributes, noting offsets and
 * errors as it goes. Parse drives the work with its own stack of open nodes: a start tag, the text
 * after it and an end tag each hand back a step that holds the next position and whether the node
 * still takes content. A null position means that the input ran out with nothing left to read.
 * Values pass through trimming, removal of backslashes and entity decoding, in that order, while
 * names are copied as written. Comments are not known to the parser; a separate function cuts them
 * out of the buffer in place.
 */
#include "ReferenceReader.h"

#include "mbstring.h"

#include <cstring>
#include <utility>

namespace reference {

namespace {

bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Gives the first wanted byte that no backslash precedes, or the terminating NUL, but never null,
// so callers may read the result at once.
template <typename Predicate> const char* FindUnescapedIf(const char* p, Predicate isWanted) {
    while (*p != '\0') {
        if (*p == '\\') {
            // A backslash as the last byte has nothing to hide; stepping over two bytes here would
            // leave the text.
            if (p[1] == '\0')
                return p + 1;
            p += 2;
            continue;
        }
        if (isWanted(*p))
            return p;
        ++p;
    }
    return p;
}

const char* SkipSpaces(const char* p) {
    while (*p == ' ')
        ++p;
    return p;
}

const char* FindUnescaped(const char* p, char c) {
    return FindUnescapedIf(p, [c](char b) { return b == c; });
}

const char* FindAnyUnescaped(const char* p, const char* set) {
    // strchr would also find the NUL that ends the set, but the scan stops at a NUL before it asks
    // the predicate.
    return FindUnescapedIf(p, [set](char b) { return std::strchr(set, b) != nullptr; });
}

// Returns false and leaves the target untouched when nothing remains of the range, so a node or
// attribute keeps the value it had. Trimming comes before the backslashes go: a leading space
// behind a backslash survives it.
bool CopyRange(const char* begin, const char* end, std::string& target, bool trim,
               bool removeEscapes) {
    if (trim) {
        while (begin < end && IsSpaceOrTab(*begin))
            ++begin;
        while (end > begin && IsSpaceOrTab(end[-1]))
            --end;
    }
    if (begin == end)
        return false;
    if (!removeEscapes) {
        target.assign(begin, end);
        return true;
    }
    target.clear();
    for (const char* p = begin; p != end; ++p) {
        if (*p != '\\')
            target.push_back(*p);
    }
    return true;
}

bool EntityAt(const XmlEntity& entity, const std::string& text, std::size_t pos) {
    // A row of length 0 must not match: it would fit at any position, and DecodeEntities would add
    // 0 to its position forever. Near the end of the text compare sees a shorter piece, which is
    // unequal.
    const auto length = static_cast<std::size_t>(entity.length);
    return entity.length > 0 && length < sizeof entity.text &&
           text.compare(pos, length, entity.text, length) == 0;
}

// The first matching row in table order wins, so of two rows where one begins with the other, the
// earlier decides.
const XmlEntity* FindEntityAt(const XmlEntityTable& entities, const std::string& text,
                              std::size_t pos) {
    for (const XmlEntity& entity : entities) {
        if (EntityAt(entity, text, pos))
            return &entity;
    }
    return nullptr;
}

std::size_t OffsetOf(const XmlParseInfo& info, const char* pos) {
    return info.textBegin == nullptr ? kXmlNoOffset
                                     : static_cast<std::size_t>(pos - info.textBegin);
}

// The list, if there is one, receives every error, while the single error fields keep the first
// one only. The text is copied into the list before it is moved from below.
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

void AssignValue(const char* begin, const char* end, std::string& target,
                 const XmlParseInfo& info) {
    // Entities are decoded after the backslashes are gone, so a backslash does not protect one:
    // with a row for "&lt;", the input "\&lt;" still becomes its character.
    if (CopyRange(begin, end, target, info.trimValues, true) && info.decodeEntities &&
        info.entities != nullptr)
        target = DecodeEntities(*info.entities, target);
}

std::string CopyName(const char* begin, const char* end) {
    std::string name;
    CopyRange(begin, end, name, false, false);
    return name;
}

std::size_t FindPattern(const char* data, std::size_t length, std::size_t from,
                        const char* pattern) {
    const std::size_t patternLength = std::strlen(pattern);
    // The bound is written as a sum because length - patternLength would wrap around for a text
    // shorter than the pattern.
    for (std::size_t i = from; i + patternLength <= length; ++i) {
        // memchr looks only at places where the whole pattern still fits: 7 of them for 10 bytes
        // and a pattern of 4. The comparison after it therefore stays within length.
        const void* hit = std::memchr(data + i, pattern[0], length - patternLength + 1 - i);
        if (hit == nullptr)
            break;
        i = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        if (std::memcmp(data + i, pattern, patternLength) == 0)
            return i;
    }
    return std::string::npos;
}

} // namespace

// Goes over the text once and does not look at its own output again: with a row that turns "&amp;"
// into '&', "&amp;lt;" ends as "&lt;".
std::string DecodeEntities(const XmlEntityTable& entities, const std::string& text) {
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

// Slides the kept pieces forward, with read - write being the bytes removed so far. For
// "a<!--b-->c" and its NUL, length 11, the comment opens at 1 and read goes on at 9; the last 2
// bytes move to 1 and length becomes 3.
void StripComments(char* data, std::size_t& length) {
    std::size_t read = 0;
    std::size_t write = 0;
    std::size_t open;
    while ((open = FindPattern(data, length, read, "<!--")) != std::string::npos) {
        if (write != read)
            std::memmove(data + write, data + read, open - read);
        write += open - read;
        // The search begins at the opening itself, so the dashes of "<!-->" serve as its close
        // too.
        const std::size_t close = FindPattern(data, length, open, "-->");
        if (close == std::string::npos) {
            // A comment that is never closed cuts the text. Here length is the position of the new
            // NUL and does not count it.
            data[write] = '\0';
            length = write;
            return;
        }
        read = close + 3;
    }
    if (write != read)
        std::memmove(data + write, data + read, length - read);
    length -= read - write;
}

Node::~Node() {
    // The descendants go first, so that destroying the children does not recurse once per level of
    // a deep tree.
    ReleaseDescendants();
    attributes.clear();
}

Node& Node::AppendChild() {
    // make_unique cannot reach the private constructor. Nodes are held by pointer, so the returned
    // reference stays valid while the vector grows.
    children.push_back(std::unique_ptr<Node>(new Node(this)));
    return *children.back();
}

Attr& Node::AppendAttribute(std::string attrName) {
    attributes.push_back(std::make_unique<Attr>(this, std::move(attrName)));
    return *attributes.back();
}

// Walks the tree from the leaves up with a stack on the heap. By the time a child is destroyed its
// own children are gone, so its destructor returns from here at once.
void Node::ReleaseDescendants() {
    if (children.empty())
        return;
    struct Visit {
        Node* node;
        std::size_t next;
    };
    std::vector<Visit> stack{{this, 0}};
    for (;;) {
        Visit& top = stack.back();
        if (top.next < top.node->children.size()) {
            Node* child = top.node->children[top.next++].get();
            // The push may move the stack's storage, after which top must not be used; its index
            // has been advanced before.
            stack.push_back({child, 0});
            continue;
        }
        Node* done = top.node;
        stack.pop_back();
        done->children.clear();
        if (stack.empty())
            return;
        done->attributes.clear();
        const Visit& owner = stack.back();
        // The index was advanced when the child was entered, so the child just finished is the one
        // before it.
        owner.node->children[owner.next - 1].reset();
    }
}

const char* Node::Parse(const char* p, XmlParseInfo& info) {
    // The path from this node to the deepest open one. A finished node is popped and its parent
    // decides in AfterChild how to go on.
    std::vector<Node*> open{this};
    ParseStep step = ParseStartTag(p, info);
    for (;;) {
        while (!step.inContent) {
            open.pop_back();
            if (open.empty())
                return step.pos;
            step = open.back()->AfterChild(step.pos, info);
        }
        // At the end of the text the open nodes are closed one after another, without an error and
        // without an end offset being set.
        if (*step.pos == '\0') {
            step.inContent = false;
            continue;
        }
        Node& child = open.back()->AppendChild();
        open.push_back(&child);
        step = child.ParseStartTag(step.pos, info);
    }
}

Node::ParseStep Node::ParseStartTag(const char* p, XmlParseInfo& info) {
    const char* open = MbsChr(p, '<');
    if (open == nullptr)
        return {nullptr, false};
    // Parse adds a child before it knows what follows. At an end tag that child stays without a
    // name, and the position is left on the tag for the parent to read.
    if (open[1] == '/')
        return {open, false};
    const char* nameEnd = MbsPbrk(open + 1, " />");
    if (nameEnd == nullptr)
        return {nullptr, false};
    name = CopyName(open + 1, nameEnd);
    startOffset = OffsetOf(info, open);
    const char* q = ParseAttributes(nameEnd, info);
    if (q == nullptr)
        return {nullptr, false};
    if (*q == '/') {
        if (q[1] == '>') {
            endOffset = OffsetOf(info, q + 2);
            return {q + 2, false};
        }
        RecordError(info, q + 1, 1, "Element must be closed.");
        return {q + 1, false};
    }
    // ParseAttributes can stop on the NUL after an error; stepping over it would leave the text.
    if (*q != '\0')
        ++q;
    return {ReadText(q, info), true};
}

Node::ParseStep Node::AfterChild(const char* r, XmlParseInfo& info) {
    // Drops the child that met an end tag or the end of the text. This comes before the null check
    // so that no nameless child remains when the input ran out.
    if (children.back()->name.empty())
        children.pop_back();
    if (r == nullptr)
        return {nullptr, false};
    if (r[0] == '<' && r[1] == '/')
        return {ParseEndTag(r, info), false};
    // Text after a child is taken only while the node has none: "<a><b/>t</a>" gives the text "t",
    // but in "<a>s<b/>t</a>" it stays "s".
    if (text.empty() && *r != '<')
        return {ReadText(r, info), true};
    return {r, true};
}

const char* Node::ParseEndTag(const char* r, XmlParseInfo& info) {
    const char* nameBegin = SkipSpaces(r + 2);
    const char* nameEnd = MbsPbrk(nameBegin, " >");
    if (nameEnd == nullptr) {
        RecordError(info, nameBegin, 2, "it must be closed with </" + name + ">");
        return nameBegin;
    }
    const std::string endName = CopyName(nameBegin, nameEnd);
    const char* after = nameEnd + 1;
    endOffset = OffsetOf(info, after);
    // A wrong name is reported, but the tag still closes this node.
    if (MbsCmp(endName.c_str(), name.c_str()) != 0)
        RecordError(info, after, 3, "'<" + name + "> ... </" + endName + ">' is not wel-formed.");
    return after;
}

const char* Node::ReadText(const char* p, const XmlParseInfo& info) {
    const char* end = FindUnescaped(p, '<');
    AssignValue(p, end, text, info);
    return end;
}

// Stops on the '>' or '/' that ends the tag, or gives null when the text ends first.
const char* Node::ParseAttributes(const char* p, XmlParseInfo& info) {
    for (;;) {
        if (p == nullptr || *p == '\0')
            return nullptr;
        p = SkipSpaces(p);
        if (*p == '>' || *p == '/')
            return p;
        const char* nameEnd = MbsPbrk(p, " =");
        if (nameEnd == nullptr) {
            RecordError(info, p, 4, "<" + name + "> attribute has error ");
            return p;
        }
        Attr& attr = AppendAttribute(CopyName(p, nameEnd));
        attr.nameOffset = OffsetOf(info, p);
        p = SkipSpaces(nameEnd);
        // An attribute without '=' keeps an empty value, and the position is already at the next
        // name: "a b=1>" gives a and then b with "1".
        if (*p != '=')
            continue;
        p = SkipSpaces(p + 1);
        if (*p == '"' || *p == '\'') {
            // Only the quote that opened the value closes it, so the other kind may stand inside.
            // A missing close runs to the NUL, which must not be stepped over.
            const char* end = FindUnescaped(p + 1, *p);
            attr.valueOffset = OffsetOf(info, p + 1);
            AssignValue(p + 1, end, attr.value, info);
            p = *end == '\0' ? end : end + 1;
        } else {
            const char* end = FindAnyUnescaped(p, " >");
            attr.valueOffset = OffsetOf(info, p);
            AssignValue(p, end, attr.value, info);
            p = end;
        }
    }
}

} // namespace reference
