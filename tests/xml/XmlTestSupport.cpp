/*
 * Implements the helpers that turn a parse into something a test can compare. ExactText and
 * ParsedText set up the input and run the reader; Describe, CheckLinks and FirstChildDepth then
 * walk the finished tree without changing it. Describe calls itself once per level, while the
 * other two use loops and so also suit very deep trees.
 */
#include "XmlTestSupport.h"

#include <cstring>
#include <vector>

ExactText::ExactText(const std::string& text)
    : data_(new char[text.size() + 1]), size_(text.size()) {
    std::memcpy(data_.get(), text.data(), text.size());
    // The NUL takes the one extra byte of the buffer, so the next byte already lies outside the
    // allocation.
    data_[text.size()] = '\0';
}

ParsedText::ParsedText(const std::string& source, const XmlParseInfo& options)
    : text(source), info(options) {
    // Runs in the body, after text, info and root have been built. The end pointer refers to the
    // buffer of text.
    end = root.Parse(text.Data(), info);
}

namespace {

// Makes line breaks and tabs readable in expected strings; other bytes, double-byte characters
// among them, pass unchanged.
std::string Visible(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string Describe(const XmlNode& node) {
    std::string out = Visible(node.Name());
    for (std::size_t i = 0; i < node.AttrCount(); ++i) {
        out += i == 0 ? "[" : ",";
        out += Visible(node.Attr(i).Name()) + "=" + Visible(node.Attr(i).Value());
    }
    if (node.AttrCount() != 0)
        out += "]";
    if (!node.Text().empty())
        out += "\"" + Visible(node.Text()) + "\"";
    // The first child opens the parenthesis and later ones add a space: a root r with children a
    // and c gives r(a c).
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        out += (i == 0 ? "(" : " ") + Describe(node.Child(i));
    if (node.ChildCount() != 0)
        out += ")";
    return out;
}

std::string CheckLinks(const XmlNode& root) {
    // Nodes still to be visited wait in this vector instead of on the call stack, so depth is
    // limited by the heap.
    std::vector<const XmlNode*> pending{&root};
    while (!pending.empty()) {
        const XmlNode* node = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < node->AttrCount(); ++i) {
            if (node->Attr(i).Owner() != node)
                return "attribute " + node->Attr(i).Name() + " of " + node->Name();
        }
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            const XmlNode& child = node->Child(i);
            if (child.Parent() != node)
                return "parent of " + child.Name();
            if (child.Name().empty())
                return "unnamed child of " + node->Name();
            pending.push_back(&child);
        }
    }
    return std::string();
}

// Counts from 1, so a root without children has depth 1.
std::size_t FirstChildDepth(const XmlNode& root) {
    std::size_t depth = 1;
    for (const XmlNode* node = &root; node->ChildCount() != 0; node = &node->Child(0))
        ++depth;
    return depth;
}
