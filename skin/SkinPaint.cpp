#include "SkinPaint.h"

#include "BitmapToRegion.h"
#include "Dib.h"
#include "ImageBlt.h"
#include "mbstring.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

long long Area(const RECT& r) {
    return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

} // namespace

// Walked from the last item back, with the few largest opaque backgrounds met
// so far: an item that draws only its background and lies wholly inside one of
// them would be painted over, so it need not be drawn.
std::vector<bool> CSkinPainter::CoveredItems() const {
    constexpr std::size_t kCovers = 4;
    const int count = m_items.GetCount();
    std::vector<bool> covered(static_cast<std::size_t>(count), false);
    std::vector<RECT> covers;
    for (int i = count - 1; i >= 0; --i) {
        bool opaque = false;
        const RECT r = m_items.GetAt(i)->BackgroundRect(opaque);
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        covered[static_cast<std::size_t>(i)] = std::any_of(
            covers.begin(), covers.end(), [&r](const RECT& cover) { return Contains(cover, r); });
        if (!opaque || covered[static_cast<std::size_t>(i)])
            continue;
        if (covers.size() < kCovers) {
            covers.push_back(r);
            continue;
        }
        const auto smallest =
            std::min_element(covers.begin(), covers.end(),
                             [](const RECT& a, const RECT& b) { return Area(a) < Area(b); });
        if (Area(*smallest) < Area(r))
            *smallest = r;
    }
    return covered;
}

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
    const std::vector<bool> covered = CoveredItems();
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CSkinItem* item = m_items.GetAt(i);
        if (item->IsVisible() && !covered[static_cast<std::size_t>(i)])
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

bool CSkinPainter::DrawMasks(HDC dc, const RECT& client, COLORREF& key) const {
    key = RGB(255, 0, 255);
    bool sawBorder = false;
    FillSolidRect(dc, client, RGB(0, 0, 0));
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CSkinItem* item = m_items.GetAt(i);
        // A reload can give an item of another type the type text "border",
        // or a border item another type text: only the two together make an
        // item shape the window.
        if (!item->Traits().shapesWindow || !MbsEqualNoCase(item->Type(), "border"))
            continue;
        sawBorder = true;
        item->DrawMask(dc);
        key = item->TransparentColor();
    }
    return sawBorder;
}

HDC CSkinPainter::MaskDC(HDC windowDC, int width, int height) {
    if (GetDeviceCaps(windowDC, BITSPIXEL) != 32 || width <= 0 || height <= 0)
        return nullptr;
    if (m_mask.dc && m_mask.size.cx == width && m_mask.size.cy == height)
        return m_mask.dc.get();
    m_mask.Reset();
    m_mask.dib = qv::CreateDib32(width, height, &m_mask.bits);
    m_mask.dc.reset(CreateCompatibleDC(windowDC));
    if (!m_mask.dib || !m_mask.dc || m_mask.bits == nullptr) {
        m_mask.Reset();
        return nullptr;
    }
    SelectObject(m_mask.dc.get(), m_mask.dib.get());
    m_mask.size = SIZE{width, height};
    return m_mask.dc.get();
}

void CSkinPainter::SetShape(HRGN shape) const {
    // The window owns the region once SetWindowRgn succeeds.
    qv::UniqueRegion region(shape);
    if (SetWindowRgn(m_window.Handle(), region.get(), TRUE))
        region.release();
}

int CSkinPainter::UpdateShape() {
    const RECT client = m_window.ClientRect();
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    qv::WindowDC windowDC(m_window.Handle());
    COLORREF key = 0;
    // A 32-bit DIB holds what a mask bitmap of a 32-bit display holds, and is
    // read where it was drawn.
    if (const HDC maskDC = MaskDC(windowDC.get(), w, h)) {
        if (!DrawMasks(maskDC, client, key))
            return 1;
        GdiFlush();
        SetShape(DibToRegion(m_mask.bits, w, h, key, 0));
        return 1;
    }
    qv::UniqueDC maskDC(CreateCompatibleDC(windowDC.get()));
    qv::UniqueBitmap mask(CreateCompatibleBitmap(windowDC.get(), w, h));
    bool sawBorder = false;
    {
        qv::SelectionScope select(maskDC.get(), mask.get());
        sawBorder = DrawMasks(maskDC.get(), client, key);
    }
    if (sawBorder)
        SetShape(BitmapToRegion(mask.get(), key, 0));
    return 1;
}
