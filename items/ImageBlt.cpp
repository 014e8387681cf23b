#include "ImageBlt.h"

#include "Dib.h"
#include "Handles.h"

#include <algorithm>

namespace {

void StretchOrBlt(HDC dest, int w, int h, HDC src, int sw, int sh, DWORD rop) {
    if (w == sw && h == sh)
        BitBlt(dest, 0, 0, w, h, src, 0, 0, rop);
    else
        StretchBlt(dest, 0, 0, w, h, src, 0, 0, sw, sh, rop);
}

} // namespace

void TransparentImageBlt(HDC dest, const RECT& r, HDC imageDC, int bw, int bh, COLORREF key) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    qv::UniqueDC back(CreateCompatibleDC(dest));
    qv::UniqueDC object(CreateCompatibleDC(dest));
    qv::UniqueDC work(CreateCompatibleDC(dest));
    qv::UniqueDC save(CreateCompatibleDC(dest));
    qv::UniqueBitmap backBitmap(CreateBitmap(bw, bh, 1, 1, nullptr));
    qv::UniqueBitmap objectBitmap(CreateBitmap(bw, bh, 1, 1, nullptr));
    qv::UniqueBitmap workBitmap(CreateCompatibleBitmap(dest, w, h));
    qv::UniqueBitmap saveBitmap(CreateCompatibleBitmap(dest, bw, bh));
    {
        // The inner block ends these selections before the bitmaps are destroyed, because GDI does
        // not delete a bitmap that is still selected into a DC.
        qv::SelectionScope selectBack(back.get(), backBitmap.get());
        qv::SelectionScope selectObject(object.get(), objectBitmap.get());
        qv::SelectionScope selectWork(work.get(), workBitmap.get());
        qv::SelectionScope selectSave(save.get(), saveBitmap.get());

        SetMapMode(save.get(), GetMapMode(dest));
        BitBlt(save.get(), 0, 0, bw, bh, imageDC, 0, 0, SRCCOPY);

        // The mask: white where the image has the key colour.
        const COLORREF previous = SetBkColor(save.get(), key);
        // A copy from colour to monochrome makes pixels equal to the source DC's background colour
        // 1 and others 0, so the key is set on save, not on object.
        BitBlt(object.get(), 0, 0, bw, bh, save.get(), 0, 0, SRCCOPY);
        SetBkColor(save.get(), previous);

        BitBlt(work.get(), 0, 0, w, h, dest, r.left, r.top, SRCCOPY);
        // White mask pixels keep the background and black ones clear it, leaving a hole in the
        // shape of the image.
        StretchOrBlt(work.get(), w, h, object.get(), bw, bh, SRCAND);

        BitBlt(back.get(), 0, 0, bw, bh, object.get(), 0, 0, NOTSRCCOPY);
        // The inverted mask blackens the key-coloured pixels, so the OR that follows adds nothing
        // where the background must stay.
        BitBlt(save.get(), 0, 0, bw, bh, back.get(), 0, 0, SRCAND);
        StretchOrBlt(work.get(), w, h, save.get(), bw, bh, SRCPAINT);

        BitBlt(dest, r.left, r.top, w, h, work.get(), 0, 0, SRCCOPY);
    }
}

namespace {

// Calls draw(x, y, w, h) for each tile of a bw x bh grid laid from r's
// top-left corner that meets the clip box, the last column and row cut to r.
// 64-bit steps cannot overflow near the int limit.
template <typename DrawTile>
void ForEachVisibleTile(HDC dest, const RECT& r, int bw, int bh, DrawTile draw) {
    if (bw <= 0 || bh <= 0 || r.right <= r.left || r.bottom <= r.top)
        return;
    RECT clip{};
    if (GetClipBox(dest, &clip) == ERROR)
        clip = r;
    RECT visible{};
    if (!IntersectRect(&visible, &clip, &r))
        return;
    const long long firstX = r.left + (static_cast<long long>(visible.left) - r.left) / bw * bw;
    const long long firstY = r.top + (static_cast<long long>(visible.top) - r.top) / bh * bh;
    for (long long x = firstX; x < visible.right; x += bw) {
        for (long long y = firstY; y < visible.bottom; y += bh) {
            const int w = static_cast<int>(std::min<long long>(bw, r.right - x));
            const int h = static_cast<int>(std::min<long long>(bh, r.bottom - y));
            draw(static_cast<int>(x), static_cast<int>(y), w, h);
        }
    }
}

} // namespace

void TileBlt(HDC dest, const RECT& r, HDC imageDC, int bw, int bh) {
    ForEachVisibleTile(dest, r, bw, bh, [&](int x, int y, int w, int h) {
        BitBlt(dest, x, y, w, h, imageDC, 0, 0, SRCCOPY);
    });
}

namespace {

// The masks of TransparentImageBlt for that destination, made as it makes
// them: the image copied into the destination's format, a mask of its key
// pixels, and the copy with those pixels black. Each stays selected in a DC
// of the cache.
void MakeKeyMasks(HDC dest, HDC imageDC, int bw, int bh, COLORREF key, qv::ImageDrawCache& cache) {
    cache.maskDC.reset();
    cache.keyedDC.reset();
    qv::UniqueDC save(CreateCompatibleDC(dest));
    qv::UniqueDC object(CreateCompatibleDC(dest));
    qv::UniqueDC back(CreateCompatibleDC(dest));
    cache.keyedImage.reset(CreateCompatibleBitmap(dest, bw, bh));
    cache.keyMask.reset(CreateBitmap(bw, bh, 1, 1, nullptr));
    qv::UniqueBitmap backBitmap(CreateBitmap(bw, bh, 1, 1, nullptr));
    SelectObject(save.get(), cache.keyedImage.get());
    SelectObject(object.get(), cache.keyMask.get());
    {
        qv::SelectionScope selectBack(back.get(), backBitmap.get());
        BitBlt(save.get(), 0, 0, bw, bh, imageDC, 0, 0, SRCCOPY);
        const COLORREF previous = SetBkColor(save.get(), key);
        BitBlt(object.get(), 0, 0, bw, bh, save.get(), 0, 0, SRCCOPY);
        SetBkColor(save.get(), previous);
        BitBlt(back.get(), 0, 0, bw, bh, object.get(), 0, 0, NOTSRCCOPY);
        BitBlt(save.get(), 0, 0, bw, bh, back.get(), 0, 0, SRCAND);
    }
    cache.keyedDC = std::move(save);
    cache.maskDC = std::move(object);
    cache.key = key;
    cache.bitsPerPixel = qv::BitsPerPixelOf(dest);
}

void BltOrStretch(HDC dest, const RECT& r, HDC source, int bw, int bh, DWORD rop) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w == bw && h == bh)
        BitBlt(dest, r.left, r.top, w, h, source, 0, 0, rop);
    else
        StretchBlt(dest, r.left, r.top, w, h, source, 0, 0, bw, bh, rop);
}

// What TransparentImageBlt draws, from the image's kept masks and straight
// into the destination: its pixels under the mask's black, then the keyed
// image over them. The destination's colours and stretch mode are set, for
// the monochrome mask and its stretching, as a new DC has them, and put back.
void KeyedBlt(HDC dest, const RECT& r, const qv::ImageDrawCache& cache, int bw, int bh) {
    const COLORREF text = SetTextColor(dest, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(dest, RGB(255, 255, 255));
    const int mode = SetStretchBltMode(dest, BLACKONWHITE);
    BltOrStretch(dest, r, cache.maskDC.get(), bw, bh, SRCAND);
    BltOrStretch(dest, r, cache.keyedDC.get(), bw, bh, SRCPAINT);
    SetStretchBltMode(dest, mode);
    SetBkColor(dest, back);
    SetTextColor(dest, text);
}

// What TileBlt draws, as one fill with the image as the pattern, laid from
// r's top-left corner.
void PatternTile(HDC dest, const RECT& r, const qv::Image& image, qv::ImageDrawCache& cache) {
    if (!cache.pattern)
        cache.pattern.reset(CreatePatternBrush(image.Handle()));
    POINT origin{r.left, r.top};
    LPtoDP(dest, &origin, 1);
    const SIZE size = image.Size();
    POINT previousOrigin{};
    SetBrushOrgEx(dest, (origin.x % size.cx + size.cx) % size.cx,
                  (origin.y % size.cy + size.cy) % size.cy, &previousOrigin);
    {
        qv::SelectionScope selectBrush(dest, cache.pattern.get());
        PatBlt(dest, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
    }
    SetBrushOrgEx(dest, previousOrigin.x, previousOrigin.y, nullptr);
}

// Whether the image's stretched copy for a w x h draw into dest is ready,
// making it when a second draw in a row asks for that size. A copy made once
// and copied at each draw gives the pixels of stretching at each draw, since
// the destination's clipping does not change which source pixel a
// destination pixel takes; HALFTONE also depends on the brush origin, and
// draws in it always stretch, as do draws of an image handed to the host.
bool StretchedCopyReady(HDC dest, HDC imageDC, const SIZE& size, int w, int h,
                        qv::ImageDrawCache& cache) {
    // The host may draw on an image it was handed: a copy could go stale.
    if (cache.handedOut)
        return false;
    const int mode = GetStretchBltMode(dest);
    const int bitsPerPixel = qv::BitsPerPixelOf(dest);
    const bool sameSize = cache.stretchSize.cx == w && cache.stretchSize.cy == h;
    if (sameSize && cache.stretchedDC && cache.stretchMode == mode &&
        cache.stretchBitsPerPixel == bitsPerPixel)
        return true;
    cache.stretchedDC.reset();
    cache.stretched.reset();
    if (!sameSize) {
        cache.stretchSize = SIZE{w, h};
        return false;
    }
    if (mode == HALFTONE)
        return false;
    qv::UniqueDC dc(CreateCompatibleDC(dest));
    qv::UniqueBitmap bitmap(CreateCompatibleBitmap(dest, w, h));
    if (!dc || !bitmap)
        return false;
    SelectObject(dc.get(), bitmap.get());
    SetStretchBltMode(dc.get(), mode);
    StretchBlt(dc.get(), 0, 0, w, h, imageDC, 0, 0, size.cx, size.cy, SRCCOPY);
    cache.stretched = std::move(bitmap);
    cache.stretchedDC = std::move(dc);
    cache.stretchMode = mode;
    cache.stretchBitsPerPixel = bitsPerPixel;
    return true;
}

void BlendTile(HDC dest, int x, int y, int w, int h, HDC imageDC, int sw, int sh) {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dest, x, y, w, h, imageDC, 0, 0, sw, sh, blend);
}

// An alpha image over what the destination holds: at its own size, stretched
// to r, or tiled from r's top-left corner over the part of r that shows.
void BlendImage(HDC dest, const RECT& r, const qv::Image& image, bool stretch) {
    const SIZE size = image.Size();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || size.cx <= 0 || size.cy <= 0)
        return;
    const qv::ImageSelection selection(image);
    const HDC imageDC = selection.DC();
    if (stretch || (w == size.cx && h == size.cy)) {
        BlendTile(dest, r.left, r.top, w, h, imageDC, size.cx, size.cy);
        return;
    }
    ForEachVisibleTile(dest, r, size.cx, size.cy, [&](int x, int y, int tw, int th) {
        BlendTile(dest, x, y, tw, th, imageDC, tw, th);
    });
}

} // namespace

// The fast paths below draw what the sequences above draw, for destinations
// in MM_TEXT; they are checked against them pixel for pixel in the tests.
void DrawImageInto(HDC dc, const qv::Image& image, const RECT& r, bool transparent, COLORREF key,
                   bool stretch) {
    if (!image.HasBitmap())
        return;
    // An alpha image carries its own transparency: the key colour is not used.
    if (image.HasAlpha()) {
        BlendImage(dc, r, image, stretch);
        return;
    }
    const SIZE size = image.Size();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const bool plainMapping = GetMapMode(dc) == MM_TEXT;
    qv::ImageDrawCache& cache = image.DrawCache();
    const bool tiled = !transparent && !stretch && (w != size.cx || h != size.cy);
    if (tiled && plainMapping && size.cx > 0 && size.cy > 0) {
        if (w > 0 && h > 0)
            PatternTile(dc, r, image, cache);
        return;
    }
    const qv::ImageSelection selection(image);
    const HDC imageDC = selection.DC();
    if (transparent && plainMapping && w > 0 && h > 0) {
        if (!cache.maskDC || cache.key != key || cache.bitsPerPixel != qv::BitsPerPixelOf(dc))
            MakeKeyMasks(dc, imageDC, size.cx, size.cy, key, cache);
        KeyedBlt(dc, r, cache, size.cx, size.cy);
    } else if (transparent) {
        TransparentImageBlt(dc, r, imageDC, size.cx, size.cy, key);
    } else if (w == size.cx && h == size.cy) {
        BitBlt(dc, r.left, r.top, w, h, imageDC, 0, 0, SRCCOPY);
    } else if (stretch) {
        if (plainMapping && w > 0 && h > 0 && StretchedCopyReady(dc, imageDC, size, w, h, cache))
            BitBlt(dc, r.left, r.top, w, h, cache.stretchedDC.get(), 0, 0, SRCCOPY);
        else
            StretchBlt(dc, r.left, r.top, w, h, imageDC, 0, 0, size.cx, size.cy, SRCCOPY);
    } else {
        TileBlt(dc, r, imageDC, size.cx, size.cy);
    }
}

void FillSolidRect(HDC dc, const RECT& r, COLORREF color) {
    const COLORREF previous = SetBkColor(dc, color);
    // With no text, ETO_OPAQUE just fills the rectangle in the background colour, so no brush is
    // needed.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}
