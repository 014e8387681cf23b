// Helpers shared by the XML reader tests.
#pragma once

#include "XmlNode.h"

#include <cstddef>
#include <memory>
#include <string>

// Text copied into a heap buffer of exactly its size and one NUL, so that the
// sanitizer reports any read past the terminator.
class ExactText {
  public:
    explicit ExactText(const std::string& text);

    char* Data() { return data_.get(); }
    const char* Data() const { return data_.get(); }
    std::size_t Size() const { return size_; }
    // Offset of p in the buffer; -1 for null.
    std::ptrdiff_t Offset(const char* p) const { return p == nullptr ? -1 : p - data_.get(); }

  private:
    std::unique_ptr<char[]> data_;
    std::size_t size_;
};

// One parse of a text into a fresh root with its own options and error record.
struct ParsedText {
    explicit ParsedText(const std::string& source, const XmlParseInfo& options = XmlParseInfo());

    ExactText text;
    XmlParseInfo info;
    XmlNode root;
    const char* end;
};

// Compact form of a tree: name, [attributes], "text", (children). CR, LF and
// tab are written \r, \n and \t.
std::string Describe(const XmlNode& node);

// Empty when every child points back to its parent, every attribute to its
// owner and every child has a name; otherwise a description of the first fault.
std::string CheckLinks(const XmlNode& root);

// Number of nodes on the path that always takes the first child, root included.
std::size_t FirstChildDepth(const XmlNode& root);
