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

struct XmlError {
    int code;
    std::size_t offset;
    std::string text;
};

struct XmlParseInfo {
    bool trimValues = false;
    bool decodeEntities = true;
    const XmlEntityTable* entities = &g_xmlEntities;
    bool hasError = false;
    const char* errorPos = nullptr;
    int errorCode = 0;
    std::string errorText;
    // Where the parsed text begins: nodes and attributes record their places
    // as offsets from it. Null records none.
    const char* textBegin = nullptr;
    // When set, receives every error met, the first one included.
    std::vector<XmlError>* errors = nullptr;
};

constexpr std::size_t kXmlNoOffset = static_cast<std::size_t>(-1);

// Shared by every skin load; its error fields keep the first error of any parse.
extern XmlParseInfo g_xmlParseInfo;

class XmlNode;

class XmlAttr {
  public:
    const std::string& Name() const { return m_name; }
    const std::string& Value() const { return m_value; }
    const XmlNode* Owner() const { return m_owner; }
    // Offsets of the name and of the value's first byte (after its quote);
    // kXmlNoOffset when not recorded or when there is no value.
    std::size_t NameOffset() const { return m_nameOffset; }
    std::size_t ValueOffset() const { return m_valueOffset; }

  private:
    friend class XmlNode;
    XmlAttr(XmlNode* owner, const char* nameBegin, const char* nameEnd)
        : m_name(nameBegin, nameEnd), m_owner(owner) {}

    std::string m_name;
    std::string m_value;
    XmlNode* m_owner;
    std::size_t m_nameOffset = kXmlNoOffset;
    std::size_t m_valueOffset = kXmlNoOffset;
};

class XmlNode {
  public:
    XmlNode();
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    ~XmlNode();

    const std::string& Name() const { return m_name; }
    const std::string& Text() const { return m_text; }
    const XmlNode* Parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_childCount; }
    const XmlNode& Child(std::size_t i) const { return *m_children[i]; }
    std::size_t AttrCount() const { return m_attrCount; }
    const XmlAttr& Attr(std::size_t i) const { return *m_attributes[i]; }
    // Offset of the element's '<', and of the position after its "/>" or end
    // tag; kXmlNoOffset when not recorded or when the element was never closed.
    std::size_t StartOffset() const { return m_startOffset; }
    std::size_t EndOffset() const { return m_endOffset; }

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
    // Reads a text into a tree; defined with the parser.
    class Builder;
    // The nodes below the node that was parsed, all attributes and the
    // arrays that list them, owned by the node that was parsed.
    struct Links;

    explicit XmlNode(XmlNode* parent);

    Links& LinksOfTree();
    void ReleaseDescendants();
    void ReleaseAttributes();

    std::string m_name;
    std::string m_text;
    XmlNode* m_parent = nullptr;
    // Each node owns its children and attributes: it destroys them, and the
    // memory they take belongs to the tree's Links.
    XmlNode* const* m_children = nullptr;
    XmlAttr* const* m_attributes = nullptr;
    std::uint32_t m_childCount = 0;
    std::uint32_t m_attrCount = 0;
    std::size_t m_startOffset = kXmlNoOffset;
    std::size_t m_endOffset = kXmlNoOffset;
    std::unique_ptr<Links> m_links;
};

// Removes every comment from text in place. data holds length bytes, the last
// of which is the terminating NUL. A comment that is never closed cuts the text
// at its opening; length is then the position of the NUL written there.
void StripComments(char* data, std::size_t& length);

// Replaces entity texts by their characters in a single pass.
std::string XmlDecodeEntities(const XmlEntityTable& entities, const std::string& text);
