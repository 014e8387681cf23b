// An image: one device-dependent bitmap, owned, or a 32-bit DIB section with
// premultiplied alpha (an alpha image, drawn with AlphaBlend). Its layout
// (vtable pointer, then the bitmap handle at offset 4) is the one hosts expect
// of the image objects the library hands out.
#pragma once

#include "Handles.h"
#include "ImageFile.h"

#include <windows.h>

#include <memory>

namespace qv {

// What drawing an image keeps from one draw to the next: a DC with the image
// selected (selecting a bitmap costs far more than drawing it, so it stays
// selected between draws unless the image was handed to the host, who may
// select it into a DC of its own), and the masks of a keyed draw, each kept
// selected in a DC of its own, which depend only on the image, the key colour
// and the destination's pixel format.
struct ImageDrawCache {
    UniqueDC dc;
    HGDIOBJ unselected = nullptr;
    bool selected = false;
    bool handedOut = false;
    UniqueDC maskDC;
    UniqueDC keyedDC;
    // White where the image has the key colour, black elsewhere.
    UniqueBitmap keyMask;
    // The image with its key-coloured pixels black.
    UniqueBitmap keyedImage;
    COLORREF key = 0;
    int bitsPerPixel = 0;
    // The image as a pattern, for tiling.
    UniqueBrush pattern;
    // The image stretched as a draw of stretchSize stretches it, kept selected
    // in its DC once two draws in a row asked for that size; made in the
    // stretch mode and for the pixel depth of their destination.
    UniqueDC stretchedDC;
    UniqueBitmap stretched;
    SIZE stretchSize{};
    int stretchMode = 0;
    int stretchBitsPerPixel = 0;

    ImageDrawCache() = default;
    ImageDrawCache(const ImageDrawCache&) = delete;
    ImageDrawCache& operator=(const ImageDrawCache&) = delete;
    // The DCs go before the bitmaps they hold.
    ~ImageDrawCache() {
        maskDC.reset();
        keyedDC.reset();
        stretchedDC.reset();
        dc.reset();
    }
};

class Image {
  public:
    Image() = default;
    explicit Image(HBITMAP bitmap) : m_bitmap(bitmap) {}
    // alpha: the bitmap is a 32-bit DIB section of premultiplied pixels.
    Image(HBITMAP bitmap, bool alpha) : m_bitmap(bitmap), m_alpha(alpha) {}
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    virtual ~Image() = default;

    HBITMAP Handle() const { return m_bitmap.get(); }
    bool HasBitmap() const { return static_cast<bool>(m_bitmap); }
    bool HasAlpha() const { return m_alpha; }
    // The alpha of the pixel of an alpha image; 255 for other images and 0
    // outside the image.
    unsigned AlphaAt(int x, int y) const;
    // Width and height from the bitmap's header; 0, 0 without a bitmap.
    SIZE Size() const;

    void Reset(HBITMAP bitmap = nullptr, bool alpha = false) {
        m_drawCache.reset();
        m_bitmap.reset(bitmap);
        m_alpha = alpha && bitmap != nullptr;
    }

    // Made at the first draw, its DC with it; released with the image or its
    // bitmap.
    ImageDrawCache& DrawCache() const {
        if (!m_drawCache) {
            m_drawCache = std::make_unique<ImageDrawCache>();
            m_drawCache->dc.reset(CreateCompatibleDC(nullptr));
        }
        return *m_drawCache;
    }
    // The image is selected nowhere from now on, and only while it is drawn.
    void HandOut() const {
        ImageDrawCache& cache = DrawCache();
        cache.handedOut = true;
        if (cache.selected)
            SelectObject(cache.dc.get(), cache.unselected);
        cache.selected = false;
    }

  private:
    // The owner adds nothing to the handle, so the handle stays at offset 4.
    static_assert(sizeof(UniqueBitmap) == sizeof(HBITMAP));
    UniqueBitmap m_bitmap;
    bool m_alpha = false;
    mutable std::unique_ptr<ImageDrawCache> m_drawCache;
};

// The image's draw DC with the image selected, for as long as the scope lives
// (and after it, unless the image was handed out).
class ImageSelection {
  public:
    explicit ImageSelection(const Image& image) : m_cache(image.DrawCache()) {
        if (!m_cache.selected) {
            m_cache.unselected = SelectObject(m_cache.dc.get(), image.Handle());
            m_cache.selected = true;
        }
    }
    ImageSelection(const ImageSelection&) = delete;
    ImageSelection& operator=(const ImageSelection&) = delete;
    ~ImageSelection() {
        if (!m_cache.handedOut)
            return;
        SelectObject(m_cache.dc.get(), m_cache.unselected);
        m_cache.selected = false;
    }

    HDC DC() const { return m_cache.dc.get(); }

  private:
    ImageDrawCache& m_cache;
};

inline SIZE Image::Size() const {
    BITMAP header{};
    if (!m_bitmap || GetObjectA(m_bitmap.get(), sizeof header, &header) == 0)
        return SIZE{0, 0};
    return SIZE{header.bmWidth, header.bmHeight};
}

inline unsigned Image::AlphaAt(int x, int y) const {
    const SIZE size = Size();
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy)
        return 0;
    if (!m_alpha)
        return 255;
    const Dib32Pixels pixels = PixelsOf(m_bitmap.get());
    return pixels.bits != nullptr ? pixels.Row(y)[x] >> 24 : 255;
}

} // namespace qv
