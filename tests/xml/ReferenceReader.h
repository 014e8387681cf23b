// The XML reader as it was before its fast path: a plain copy kept as the
// reference that the differential test holds the reader to. It shares the
// options, errors and entity table with the reader and follows the same
// multibyte helpers, so both see the same code page.
#pragma once

#include "XmlNode.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace reference {

class Node;

class Attr {
  public:
    Attr(Node* owner, std::string name) : name(std::move(name)), owner(owner) {}

    std::string name;
    std::string value;
    Node* owner;
    std::size_t nameOffset = kXmlNoOffset;
    std::size_t valueOffset = kXmlNoOffset;
};

class Node {
  public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    const char* Parse(const char* p, XmlParseInfo& info);
    const char* ParseAttributes(const char* p, XmlParseInfo& info);

    std::string name;
    std::string text;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Attr>> attributes;
    std::size_t startOffset = kXmlNoOffset;
    std::size_t endOffset = kXmlNoOffset;

  private:
    struct ParseStep {
        const char* pos;
        bool inContent;
    };

    explicit Node(Node* parent) : parent(parent) {}

    Node& AppendChild();
    Attr& AppendAttribute(std::string name);
    void ReleaseDescendants();

    ParseStep ParseStartTag(const char* p, XmlParseInfo& info);
    ParseStep AfterChild(const char* r, XmlParseInfo& info);
    const char* ParseEndTag(const char* r, XmlParseInfo& info);
    const char* ReadText(const char* p, const XmlParseInfo& info);
};

std::string DecodeEntities(const XmlEntityTable& entities, const std::string& text);

void StripComments(char* data, std::size_t& length);

} // namespace reference
