// An image: one device-dependent bitmap, owned. Its layout (vtable pointer,
// then the bitmap handle at offset 4) is the one hosts expect of the image
// objects the library hands out.
#pragma once

#include "Handles.h"

#include <windows.h>

namespace qv {

class Image {
  public:
    Image() = default;
    explicit Image(HBITMAP bitmap) : m_bitmap(bitmap) {}
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    virtual ~Image() = default;

    HBITMAP Handle() const { return m_bitmap.get(); }
    bool HasBitmap() const { return static_cast<bool>(m_bitmap); }
    // Width and height from the bitmap's header; 0, 0 without a bitmap.
    SIZE Size() const;

    void Reset(HBITMAP bitmap = nullptr) { m_bitmap.reset(bitmap); }

  private:
    // The owner adds nothing to the handle, so the handle stays at offset 4.
    static_assert(sizeof(UniqueBitmap) == sizeof(HBITMAP));
    UniqueBitmap m_bitmap;
};

inline SIZE Image::Size() const {
    BITMAP header{};
    if (!m_bitmap || GetObjectA(m_bitmap.get(), sizeof header, &header) == 0)
        return SIZE{0, 0};
    return SIZE{header.bmWidth, header.bmHeight};
}

} // namespace qv
