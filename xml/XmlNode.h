// Element tree of a skin file and the reader of its XML dialect.
//
// The reader works in place on NUL-terminated text in the process's ANSI code
// page. It never stops on an error: the first error met is recorded in the
// XmlParseInfo and reading goes on, so a faulty file still yields the tree as
// far as it could be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct XmlEntity {
    char character;
    char text[11];
    std::int32_t length;
};

using XmlEntityTable = std::vector<XmlEntity>;

// The five character entities of the dialect, in the order they are matched.
extern const XmlEntityTable g_xmlEntities;

struct XmlParseInfo {
    bool trimValues = false;
    bool decodeEntities = true;
    const XmlEntityTable* entities = &g_xmlEntities;
    bool hasError = false;
    const char* errorPos = nullptr;
    int errorCode = 0;
    std::string errorText;
};

// Shared by every skin load; its error fields keep the first error of any parse.
extern XmlParseInfo g_xmlParseInfo;

class XmlNode;

class XmlAttr {
  public:
    const std::string& Name() const { return name_; }
    const std::string& Value() const { return value_; }
    const XmlNode* Owner() const { return owner_; }

  private:
    friend class XmlNode;
    XmlAttr(XmlNode* owner, std::string name) : name_(std::move(name)), owner_(owner) {}

    std::string name_;
    std::string value_;
    XmlNode* owner_;
};

class XmlNode {
  public:
    XmlNode() = default;
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    ~XmlNode();

    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }
    const XmlNode* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    const XmlNode& Child(std::size_t i) const { return *children_[i]; }
    std::size_t AttrCount() const { return attributes_.size(); }
    const XmlAttr& Attr(std::size_t i) const { return *attributes_[i]; }

    // Reads one element from the first '<' at or after p into this empty node.
    // Returns the position after the element, the position where an unfinished
    // element was given up, the position of an end tag met instead of an
    // element (the node stays empty), or null when the text ended where the
    // element still needed a delimiter.
    const char* Parse(const char* p, XmlParseInfo& info);

    // Reads the attributes of a start tag. Returns the position of the '>' or
    // '/' that ends them, the position of an attribute without ' ' or '='
    // after its name (error 4), or null at the end of the text.
    const char* ParseAttributes(const char* p, XmlParseInfo& info);

  private:
    // Where reading stands after part of an element: inContent means the
    // element's content goes on at pos; otherwise the element is finished and
    // pos is its result.
    struct ParseStep {
        const char* pos;
        bool inContent;
    };

    explicit XmlNode(XmlNode* parent) : parent_(parent) {}

    XmlNode& AppendChild();
    XmlAttr& AppendAttribute(std::string name);
    void ReleaseDescendants();

    ParseStep ParseStartTag(const char* p, XmlParseInfo& info);
    ParseStep AfterChild(const char* r, XmlParseInfo& info);
    const char* ParseEndTag(const char* r, XmlParseInfo& info);
    const char* ReadText(const char* p, const XmlParseInfo& info);

    std::string name_;
    std::string text_;
    XmlNode* parent_ = nullptr;
    std::vector<std::unique_ptr<XmlNode>> children_;
    std::vector<std::unique_ptr<XmlAttr>> attributes_;
};

// Removes every comment from text in place. data holds length bytes, the last
// of which is the terminating NUL. A comment that is never closed cuts the text
// at its opening; length is then the position of the NUL written there.
void StripComments(char* data, std::size_t& length);

// Replaces entity texts by their characters in a single pass.
std::string XmlDecodeEntities(const XmlEntityTable& entities, const std::string& text);

// First byte at or after p that is not a space (0x20).
const char* XmlSkipSpaces(const char* p);

// First c at or after p that does not follow a backslash; the terminating NUL
// when there is none.
const char* XmlFindUnescaped(const char* p, char c);

// First byte of set at or after p that does not follow a backslash; the
// terminating NUL when there is none.
const char* XmlFindAnyUnescaped(const char* p, const char* set);

// Copies [begin, end) into target, trimming spaces and tabs at both ends when
// trim is set and dropping every backslash when removeEscapes is set. An empty
// range leaves target unchanged and returns false.
bool XmlCopyRange(const char* begin, const char* end, std::string& target, bool trim,
                  bool removeEscapes);
