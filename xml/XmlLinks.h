// Storage of the pointer arrays that list the children and the attributes of
// the nodes of one tree, internal to the xml module.
#pragma once

#include "XmlNode.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// Arrays of T* placed one after the other in blocks that only grow in number,
// so that an array keeps its address for the life of the store.
template <typename T> class XmlPointerBlocks {
  public:
    // A new array of the count pointers at first followed by the moreCount at more.
    T* const* Place(T* const* first, std::size_t count, T* const* more, std::size_t moreCount) {
        const std::size_t total = count + moreCount;
        if (total > m_left) {
            m_nextBlock = std::max(m_nextBlock * 2, total);
            m_blocks.emplace_back(new T*[m_nextBlock]);
            m_free = m_blocks.back().get();
            m_left = m_nextBlock;
        }
        T** placed = m_free;
        std::copy(first, first + count, placed);
        std::copy(more, more + moreCount, placed + count);
        m_free += total;
        m_left -= total;
        return placed;
    }

  private:
    std::vector<std::unique_ptr<T*[]>> m_blocks;
    T** m_free = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextBlock = 128;
};

struct XmlNode::Links {
    XmlPointerBlocks<XmlNode> children;
    XmlPointerBlocks<XmlAttr> attributes;
};
