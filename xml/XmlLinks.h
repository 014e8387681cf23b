// Storage of one tree: its nodes below the root, its attributes and the
// pointer arrays that list the children and the attributes of each node;
// internal to the xml module.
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
            const std::size_t size = std::max(kBlockSize, total);
            m_blocks.emplace_back(new T*[size]);
            m_free = m_blocks.back().get();
            m_left = size;
        }
        T** placed = m_free;
        std::copy(first, first + count, placed);
        std::copy(more, more + moreCount, placed + count);
        m_free += total;
        m_left -= total;
        return placed;
    }

  private:
    // Blocks of one size, small enough for the heap to hand out again the
    // memory of an earlier tree; a longer array gets a block of its own.
    static constexpr std::size_t kBlockSize = 2048;

    std::vector<std::unique_ptr<T*[]>> m_blocks;
    T** m_free = nullptr;
    std::size_t m_left = 0;
};

// Memory for objects, handed out one after the other from blocks that only
// grow in number. Whoever builds an object in it ends the object's life with
// its destructor; the memory goes with the store.
class XmlObjectBlocks {
  public:
    void* Allocate(std::size_t size) {
        constexpr std::size_t align = alignof(std::max_align_t);
        size = (size + align - 1) / align * align;
        if (size > m_left) {
            m_blocks.emplace_back(new unsigned char[std::max(kBlockSize, size)]);
            m_free = m_blocks.back().get();
            m_left = std::max(kBlockSize, size);
        }
        void* given = m_free;
        m_free += size;
        m_left -= size;
        return given;
    }

  private:
    // Small enough for the heap to hand out again the memory of an earlier tree.
    static constexpr std::size_t kBlockSize = 32768;

    std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
    unsigned char* m_free = nullptr;
    std::size_t m_left = 0;
};

struct XmlNode::Links {
    XmlObjectBlocks objects;
    XmlPointerBlocks<XmlNode> children;
    XmlPointerBlocks<XmlAttr> attributes;
};
