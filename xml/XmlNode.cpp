#include "XmlNode.h"

#include <utility>

XmlNode::~XmlNode() {
    ReleaseDescendants();
    m_attributes.clear();
}

XmlNode& XmlNode::AppendChild() {
    m_children.push_back(std::unique_ptr<XmlNode>(new XmlNode(this)));
    return *m_children.back();
}

XmlAttr& XmlNode::AppendAttribute(std::string name) {
    m_attributes.push_back(std::unique_ptr<XmlAttr>(new XmlAttr(this, std::move(name))));
    return *m_attributes.back();
}

// Frees the subtree below this node, each child after its own children and
// attributes. An explicit stack replaces recursion, which deep documents
// would turn into a stack overflow.
void XmlNode::ReleaseDescendants() {
    if (m_children.empty())
        return;
    struct Visit {
        XmlNode* node;
        std::size_t next;
    };
    std::vector<Visit> stack{{this, 0}};
    for (;;) {
        Visit& top = stack.back();
        if (top.next < top.node->m_children.size()) {
            XmlNode* child = top.node->m_children[top.next++].get();
            stack.push_back({child, 0});
            continue;
        }
        XmlNode* done = top.node;
        stack.pop_back();
        done->m_children.clear();
        if (stack.empty())
            return;
        done->m_attributes.clear();
        const Visit& owner = stack.back();
        owner.node->m_children[owner.next - 1].reset();
    }
}
