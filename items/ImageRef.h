// An item's hold on one of the skin's named images.
//
// A load that reads a "Bitmap" element replaces every image of the skin, and
// an item that the load does not load again would keep a pointer to an image
// that is gone. So no item keeps a raw image pointer: it keeps a
// CSkinImageRef, which remembers the name it was loaded with and looks the
// image up again whenever the image source has changed since the last lookup.
// An image whose name is gone after a reload is simply absent (Get() is null).
#pragma once

#include "Image.h"
#include "ImageSource.h"

#include <string>

class CSkinImageRef {
  public:
    CSkinImageRef() = default;
    // The image of that name in the source, looked up at the first Get(); an
    // unknown name holds no image.
    CSkinImageRef(const CSkinImageSource* source, std::string name)
        : m_pSource(source), m_strName(std::move(name)) {}

    // The image that has the name now, or null.
    qv::Image* Get() const {
        if (m_pSource == nullptr)
            return nullptr;
        if (m_generation != m_pSource->Generation()) {
            m_pImage = m_pSource->Lookup(m_strName.c_str());
            m_generation = m_pSource->Generation();
        }
        return m_pImage;
    }
    explicit operator bool() const { return Get() != nullptr; }
    const std::string& Name() const { return m_strName; }

    // Two references are the same image when they resolve to the same one.
    bool SameImage(const CSkinImageRef& other) const { return Get() == other.Get(); }

  private:
    const CSkinImageSource* m_pSource = nullptr;
    std::string m_strName;
    mutable qv::Image* m_pImage = nullptr;
    // 0, which no source's generation is, until the first lookup.
    mutable unsigned m_generation = 0;
};
