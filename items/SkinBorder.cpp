/*
 * Copies the border's image over its drawn rectangle into the mask DC, without key colour or alpha
 * blending; lacking a bitmap, it fills the layout rectangle with the background colour, if any.
 */
#include "SkinBorder.h"

#include "ImageBlt.h"

void CSkinBorder::DrawMask(HDC dc) {
    const qv::Image* current = CurrentImage();
    if (current == nullptr || !current->HasBitmap()) {
        if (m_bHasBackground)
            FillSolidRect(dc, m_rcLayout, m_crBackground);
        return;
    }
    const RECT r = DrawnRect();
    const SIZE image = current->Size();
    const qv::ImageSelection selection(*current);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, selection.DC(), 0, 0,
               image.cx, image.cy, SRCCOPY);
}
