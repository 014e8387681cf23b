#include "XmlNode.h"

#include <utility>

XmlNode::~XmlNode() {
    ReleaseDescendants();
    attributes_.clear();
}

XmlNode& XmlNode::AppendChild() {
    children_.push_back(std::unique_ptr<XmlNode>(new XmlNode(this)));
    return *children_.back();
}

XmlAttr& XmlNode::AppendAttribute(std::string name) {
    attributes_.push_back(std::unique_ptr<XmlAttr>(new XmlAttr(this, std::move(name))));
    return *attributes_.back();
}

// Frees the subtree below this node, each child after its own children and
// attributes. An explicit stack replaces recursion, which deep documents
// would turn into a stack overflow.
void XmlNode::ReleaseDescendants() {
    if (children_.empty())
        return;
    struct Visit {
        XmlNode* node;
        std::size_t next;
    };
    std::vector<Visit> stack{{this, 0}};
    for (;;) {
        Visit& top = stack.back();
        if (top.next < top.node->children_.size()) {
            XmlNode* child = top.node->children_[top.next++].get();
            stack.push_back({child, 0});
            continue;
        }
        XmlNode* done = top.node;
        stack.pop_back();
        done->children_.clear();
        if (stack.empty())
            return;
        done->attributes_.clear();
        const Visit& owner = stack.back();
        owner.node->children_[owner.next - 1].reset();
    }
}
