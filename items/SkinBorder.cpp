#include "SkinBorder.h"

#include "ImageBlt.h"

void CSkinBorder::DrawMask(HDC dc) {
    if (m_pImage == nullptr || !m_pImage->HasBitmap()) {
        if (m_bHasBackground)
            FillSolidRect(dc, m_rcLayout, m_crBackground);
        return;
    }
    const RECT r = DrawnRect();
    const SIZE image = m_pImage->Size();
    qv::UniqueDC imageDC(CreateCompatibleDC(dc));
    qv::SelectionScope select(imageDC.get(), m_pImage->Handle());
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, imageDC.get(), 0, 0, image.cx,
               image.cy, SRCCOPY);
}
