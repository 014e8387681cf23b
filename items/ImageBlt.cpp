/*
 * Draws bitmaps into a rectangle of a DC with GDI block transfers. DrawImageInto selects the image
 * into a temporary memory DC and then takes one route: through the key colour, plain copy, stretch
 * or tiles, tested in that order. The helpers read the image from that memory DC and keep nothing
 * between calls.
 */
#include "ImageBlt.h"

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

void TileBlt(HDC dest, const RECT& r, HDC imageDC, int bw, int bh) {
    if (bw <= 0 || bh <= 0 || r.right <= r.left || r.bottom <= r.top)
        return;
    // Only the tiles that meet the clip box can show; they start on the grid
    // laid from r's top-left corner. 64-bit steps cannot overflow near the
    // int limit.
    RECT clip{};
    if (GetClipBox(dest, &clip) == ERROR)
        clip = r;
    RECT visible{};
    if (!IntersectRect(&visible, &clip, &r))
        return;
    // Rounds down to a tile edge: with r.left 10, bw 32 and visible.left 100, 90 / 32 * 32 is 64,
    // so the first tile starts at 74.
    const long long firstX = r.left + (static_cast<long long>(visible.left) - r.left) / bw * bw;
    const long long firstY = r.top + (static_cast<long long>(visible.top) - r.top) / bh * bh;
    for (long long x = firstX; x < visible.right; x += bw) {
        for (long long y = firstY; y < visible.bottom; y += bh) {
            // Cut to r, not to the clip box: a tile at 106 with r.right 120 is 14 wide.
            const int w = static_cast<int>(std::min<long long>(bw, r.right - x));
            const int h = static_cast<int>(std::min<long long>(bh, r.bottom - y));
            BitBlt(dest, static_cast<int>(x), static_cast<int>(y), w, h, imageDC, 0, 0, SRCCOPY);
        }
    }
}

void DrawImageInto(HDC dc, const qv::Image& image, const RECT& r, bool transparent, COLORREF key,
                   bool stretch) {
    if (!image.HasBitmap())
        return;
    const SIZE size = image.Size();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    qv::UniqueDC imageDC(CreateCompatibleDC(dc));
    qv::SelectionScope select(imageDC.get(), image.Handle());
    // The key colour takes precedence over the stretch flag, so a transparent image is never
    // tiled.
    if (transparent)
        TransparentImageBlt(dc, r, imageDC.get(), size.cx, size.cy, key);
    else if (w == size.cx && h == size.cy)
        BitBlt(dc, r.left, r.top, w, h, imageDC.get(), 0, 0, SRCCOPY);
    else if (stretch)
        StretchBlt(dc, r.left, r.top, w, h, imageDC.get(), 0, 0, size.cx, size.cy, SRCCOPY);
    else
        TileBlt(dc, r, imageDC.get(), size.cx, size.cy);
}

void FillSolidRect(HDC dc, const RECT& r, COLORREF color) {
    const COLORREF previous = SetBkColor(dc, color);
    // With no text, ETO_OPAQUE just fills the rectangle in the background colour, so no brush is
    // needed.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}
