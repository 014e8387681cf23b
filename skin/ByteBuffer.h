// Growable byte buffer that holds a skin file's text while it is parsed.
#pragma once

#include <cstddef>
#include <memory>

class CByteBuffer {
  public:
    static constexpr std::size_t kGrowStep = 1024;

    explicit CByteBuffer(std::size_t initialCapacity = kGrowStep);
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;
    virtual ~CByteBuffer() = default;

    // Writes size bytes at offset, growing as needed; the length becomes the
    // larger of the old length and offset + size.
    void Write(std::size_t offset, const void* bytes, std::size_t size);
    void Append(const void* bytes, std::size_t size) { Write(m_length, bytes, size); }
    // Raises the capacity in steps of kGrowStep until it covers needed bytes,
    // so that writes up to that size allocate nothing more.
    void Reserve(std::size_t needed);

    char* Data() { return m_data.get(); }
    const char* Data() const { return m_data.get(); }
    std::size_t Length() const { return m_length; }
    std::size_t Capacity() const { return m_capacity; }
    // Used after the text was edited in place (comment removal shortens it).
    void SetLength(std::size_t length) { m_length = length; }

  private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_length = 0;
    std::size_t m_capacity = 0;
};
