/*
 * Keeps one heap block and grows it in whole steps of 1024 bytes. Each write goes through Reserve
 * first, which may replace the block, so a pointer taken from Data() does not survive growth.
 */
#include "ByteBuffer.h"

#include <cstdint>
#include <cstring>
#include <new>

CByteBuffer::CByteBuffer(std::size_t initialCapacity)
    : m_data(new char[initialCapacity]), m_capacity(initialCapacity) {}

void CByteBuffer::Reserve(std::size_t needed) {
    if (needed <= m_capacity)
        return;
    const std::size_t missing = needed - m_capacity;
    // Rounds up: with capacity 1024 and 2500 needed, 1476 bytes are missing, so two steps give
    // 3072.
    const std::size_t steps = missing / kGrowStep + (missing % kGrowStep != 0);
    // Keeps the sum below from wrapping around.
    if (steps > (SIZE_MAX - m_capacity) / kGrowStep)
        throw std::bad_alloc();
    const std::size_t capacity = m_capacity + steps * kGrowStep;
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (m_length > 0)
        std::memcpy(grown.get(), m_data.get(), m_length);
    m_data = std::move(grown);
    m_capacity = capacity;
}

void CByteBuffer::Write(std::size_t offset, const void* bytes, std::size_t size) {
    Reserve(offset + size);
    if (size > 0)
        std::memcpy(m_data.get() + offset, bytes, size);
    if (offset + size > m_length)
        m_length = offset + size;
}
