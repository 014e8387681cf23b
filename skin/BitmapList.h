// The skin's named images, each cut out of a BMP file.
#pragma once

#include "DeferredDelete.h"
#include "Image.h"
#include "ImageSource.h"
#include "Window.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>

class XmlNode;

// Adjusts the rectangle against the source's size: negative corners count from
// the far edges, an empty size runs to the edge, a size larger than the
// source's is cut back to it. False when the result is empty.
bool NormalizeImageRect(const qv::Image* source, RECT& rect);

class CSkinBitmapList : public CSkinImageSource {
  public:
    explicit CSkinBitmapList(CDeferredDelete& deferred) : m_deferred(deferred) {}
    CSkinBitmapList(const CSkinBitmapList&) = delete;
    CSkinBitmapList& operator=(const CSkinBitmapList&) = delete;
    virtual ~CSkinBitmapList() { Clear(); }

    int SetOwner(const qv::Window* owner) {
        m_pOwner = owner;
        return 1;
    }
    void Clear();
    int LoadFileElement(const char* src, const XmlNode& file);
    // A PNG (told by its signature) loads as an alpha image, and so does a
    // 32-bit BMP when alpha is set; other files as device-dependent bitmaps.
    int LoadBitmapFile(const char* path, qv::Image& target, bool alpha = false);
    int AddImage(const std::string& name, const qv::Image& source, RECT rect);
    qv::Image* Lookup(const char* name) const override;
    unsigned Generation() const override { return m_generation; }

    std::size_t Count() const { return m_images.size(); }

  private:
    // A bitmap for a cut of that size, in the window's pixel format.
    HBITMAP MakeCutBitmap(int width, int height);
    // The cut of an alpha image: its pixels copied, alpha and all.
    static std::unique_ptr<qv::Image> CutAlphaImage(const qv::Image& source, const RECT& rect);

    const qv::Window* m_pOwner = nullptr;
    // The window's pixel depth, read at the first cut.
    int m_bitsPerPixel = 0;
    // Keys compare byte by byte, so names differing in case are two images.
    std::map<std::string, qv::Image*> m_images;
    CDeferredDelete& m_deferred;
    unsigned m_generation = 1;
};
