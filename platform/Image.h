// An image: one device-dependent bitmap, owned. Its layout (vtable pointer,
// then the bitmap handle at offset 4) is the one hosts expect of the image
// objects the library hands out.
#pragma once

#include <windows.h>

namespace qv {

class Image {
  public:
    Image() = default;
    explicit Image(HBITMAP bitmap) : m_hObject(bitmap) {}
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    virtual ~Image() { Reset(); }

    HBITMAP Handle() const { return m_hObject; }
    bool HasBitmap() const { return m_hObject != nullptr; }
    // Width and height from the bitmap's header; 0, 0 without a bitmap.
    SIZE Size() const;

    void Reset(HBITMAP bitmap = nullptr) {
        if (m_hObject != nullptr)
            DeleteObject(m_hObject);
        m_hObject = bitmap;
    }

  private:
    HBITMAP m_hObject = nullptr;
};

inline SIZE Image::Size() const {
    BITMAP header{};
    if (m_hObject == nullptr || GetObjectA(m_hObject, sizeof header, &header) == 0)
        return SIZE{0, 0};
    return SIZE{header.bmWidth, header.bmHeight};
}

} // namespace qv
