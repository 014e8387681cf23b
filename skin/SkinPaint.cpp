#include "SkinPaint.h"

#include "BitmapToRegion.h"
#include "ImageBlt.h"
#include "mbstring.h"

#include <optional>

void CSkinPainter::Paint(HDC target) {
    const RECT client = m_window.ClientRect();
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    std::optional<qv::WindowDC> windowDC;
    if (target == nullptr) {
        windowDC.emplace(m_window.Handle());
        target = windowDC->get();
    }
    const HDC memDC = m_surface.Resize(target, w, h);
    FillSolidRect(memDC, client, RGB(0, 0, 0));
    const unsigned generation = m_items.Generation();
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CSkinItem* item = m_items.GetAt(i);
        if (item->IsVisible())
            item->Draw(memDC);
        // An item's drawing called back into the library and reloaded or
        // destroyed the skin: the rest of this composition is stale. A
        // destroyed skin has released its surface and asks for no paint.
        if (m_items.Generation() != generation) {
            if (m_surface.DC())
                InvalidateRect(m_window.Handle(), nullptr, FALSE);
            return;
        }
    }
    BitBlt(target, 0, 0, w, h, memDC, 0, 0, SRCCOPY);
}

int CSkinPainter::UpdateShape() {
    const RECT client = m_window.ClientRect();
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    qv::WindowDC windowDC(m_window.Handle());
    qv::UniqueDC maskDC(CreateCompatibleDC(windowDC.get()));
    qv::UniqueBitmap mask(CreateCompatibleBitmap(windowDC.get(), w, h));
    COLORREF key = RGB(255, 0, 255);
    bool sawBorder = false;
    {
        qv::SelectionScope select(maskDC.get(), mask.get());
        FillSolidRect(maskDC.get(), client, RGB(0, 0, 0));
        for (int i = 0; i < m_items.GetCount(); ++i) {
            CSkinItem* item = m_items.GetAt(i);
            // A reload can give an item of another type the type text
            // "border", or a border item another type text: only the two
            // together make an item shape the window.
            if (!item->Traits().shapesWindow || !MbsEqualNoCase(item->Type(), "border"))
                continue;
            sawBorder = true;
            item->DrawMask(maskDC.get());
            key = item->TransparentColor();
        }
    }
    if (!sawBorder)
        return 1;
    // The window owns the region once SetWindowRgn succeeds.
    qv::UniqueRegion region(BitmapToRegion(mask.get(), key, 0));
    if (SetWindowRgn(m_window.Handle(), region.get(), TRUE))
        region.release();
    return 1;
}
