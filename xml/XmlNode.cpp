#include "XmlNode.h"
#include "XmlLinks.h"

#include <vector>

XmlNode::XmlNode() = default;

XmlNode::XmlNode(XmlNode* parent) : m_parent(parent) {}

XmlNode::~XmlNode() {
    ReleaseDescendants();
}

XmlNode::Links& XmlNode::LinksOfTree() {
    XmlNode* root = this;
    while (root->m_parent != nullptr)
        root = root->m_parent;
    if (root->m_links == nullptr)
        root->m_links = std::make_unique<Links>();
    return *root->m_links;
}

void XmlNode::ReleaseAttributes() {
    for (std::size_t i = 0; i < m_attrCount; ++i)
        m_attributes[i]->~XmlAttr();
    m_attrCount = 0;
}

// Frees the subtree below this node and this node's attributes: each child
// after its own children and attributes, and this node's attributes after
// all children. An explicit stack replaces recursion, which deep documents
// would turn into a stack overflow. A node is emptied before it is freed, so
// its own destructor finds nothing left to release.
void XmlNode::ReleaseDescendants() {
    if (m_childCount != 0) {
        struct Visit {
            XmlNode* node;
            std::size_t next;
        };
        std::vector<Visit> stack{{this, 0}};
        for (;;) {
            Visit& top = stack.back();
            if (top.next < top.node->m_childCount) {
                XmlNode* child = top.node->m_children[top.next++];
                stack.push_back({child, 0});
                continue;
            }
            XmlNode* done = top.node;
            stack.pop_back();
            if (stack.empty())
                break;
            done->m_childCount = 0;
            done->ReleaseAttributes();
            done->~XmlNode();
        }
        m_childCount = 0;
    }
    ReleaseAttributes();
}
