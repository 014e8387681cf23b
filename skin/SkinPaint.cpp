#include "SkinPaint.h"

#include "BitmapToRegion.h"
#include "Dib.h"
#include "ImageBlt.h"
#include "mbstring.h"

#include <algorithm>
#include <cstdint>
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

bool CSkinPainter::DrawItems(HDC dc) {
    const unsigned generation = m_items.Generation();
    const std::vector<bool> covered = CoveredItems();
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CSkinItem* item = m_items.GetAt(i);
        if (item->IsVisible() && !covered[static_cast<std::size_t>(i)])
            item->Draw(dc);
        if (m_items.Generation() != generation)
            return false;
    }
    return true;
}

bool CSkinPainter::MaskSurface::Ensure(HDC like, int width, int height, bool topDown) {
    if (dc && size.cx == width && size.cy == height)
        return true;
    Reset();
    dib = qv::CreateDib32(width, topDown ? -height : height, &bits);
    dc.reset(CreateCompatibleDC(like));
    if (!dib || !dc || bits == nullptr) {
        Reset();
        return false;
    }
    SelectObject(dc.get(), dib.get());
    size = SIZE{width, height};
    return true;
}

bool CSkinPainter::ComposeOver(MaskSurface& surface, COLORREF color, POINT clientOrigin) {
    const HDC dc = surface.dc.get();
    FillSolidRect(dc, RECT{0, 0, surface.size.cx, surface.size.cy}, color);
    POINT previous{};
    SetViewportOrgEx(dc, clientOrigin.x, clientOrigin.y, &previous);
    const bool drawn = DrawItems(dc);
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    return drawn;
}

namespace {

// A pixel over black is the premultiplied colour; the same pixel over white
// is lighter by the background's share, 255 - alpha in every channel.
std::uint32_t PremultipliedFrom(std::uint32_t overBlack, std::uint32_t overWhite) {
    int share = 0;
    for (int shift : {0, 8, 16})
        share += static_cast<int>(overWhite >> shift & 0xFF) -
                 static_cast<int>(overBlack >> shift & 0xFF);
    const int alpha = std::clamp(255 - (share + 1) / 3, 0, 255);
    std::uint32_t pixel = static_cast<std::uint32_t>(alpha) << 24;
    for (int shift : {0, 8, 16})
        pixel |= static_cast<std::uint32_t>(std::min<int>(overBlack >> shift & 0xFF, alpha))
                 << shift;
    return pixel;
}

} // namespace

void CSkinPainter::PaintLayered(HDC target) {
    const HWND hwnd = m_window.Handle();
    RECT window{};
    GetWindowRect(hwnd, &window);
    POINT clientOrigin{0, 0};
    ClientToScreen(hwnd, &clientOrigin);
    clientOrigin.x -= window.left;
    clientOrigin.y -= window.top;
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    if (w <= 0 || h <= 0)
        return;
    qv::WindowDC windowDC(hwnd);
    LayeredSurface& surface = m_layeredSurface;
    if (!surface.overBlack.Ensure(windowDC.get(), w, h, true) ||
        !surface.overWhite.Ensure(windowDC.get(), w, h, true))
        return;
    // An item's drawing called back into the library and reloaded or
    // destroyed the skin: the paint that follows composes what is there now.
    if (!ComposeOver(surface.overBlack, RGB(0, 0, 0), clientOrigin) ||
        !ComposeOver(surface.overWhite, RGB(255, 255, 255), clientOrigin)) {
        // A destroyed skin keeps neither surface and asks for no paint.
        if (m_layered || m_surface.DC())
            InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    GdiFlush();
    auto* black = static_cast<std::uint32_t*>(surface.overBlack.bits);
    const auto* white = static_cast<const std::uint32_t*>(surface.overWhite.bits);
    const std::size_t count = static_cast<std::size_t>(w) * h;
    for (std::size_t i = 0; i < count; ++i)
        black[i] = PremultipliedFrom(black[i], white[i]);
    SIZE size{w, h};
    POINT from{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(hwnd, nullptr, nullptr, &size, surface.overBlack.dc.get(), &from, 0, &blend,
                        ULW_ALPHA);
    // A memory DC of the host's takes the client area as composed (a
    // screenshot); the window's own paint DC shows nothing of a layered window.
    if (target != nullptr && GetObjectType(target) == OBJ_MEMDC) {
        const RECT client = m_window.ClientRect();
        BitBlt(target, 0, 0, client.right, client.bottom, surface.overBlack.dc.get(),
               clientOrigin.x, clientOrigin.y, SRCCOPY);
    }
}

void CSkinPainter::SetExStyle(LONG style) {
    m_settingStyle = true;
    SetWindowLongA(m_window.Handle(), GWL_EXSTYLE, style);
    m_settingStyle = false;
}

void CSkinPainter::SetLayered(bool layered) {
    if (layered == m_layered)
        return;
    m_layered = layered;
    const HWND hwnd = m_window.Handle();
    const bool live = m_window.IsValid();
    const LONG style = live ? GetWindowLongA(hwnd, GWL_EXSTYLE) : 0;
    if (layered) {
        m_surface.Release();
        m_addedLayeredStyle = (style & WS_EX_LAYERED) == 0;
        if (live && m_addedLayeredStyle)
            SetExStyle(style | WS_EX_LAYERED);
        return;
    }
    m_layeredSurface.overBlack.Reset();
    m_layeredSurface.overWhite.Reset();
    if (live && m_addedLayeredStyle && (style & WS_EX_LAYERED) != 0)
        SetExStyle(style & ~WS_EX_LAYERED);
    m_addedLayeredStyle = false;
    if (live) {
        m_surface.Create(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

qv::Dib32Pixels CSkinPainter::LayeredPixels() const {
    const MaskSurface& composed = m_layeredSurface.overBlack;
    if (!m_layered || composed.bits == nullptr)
        return qv::Dib32Pixels();
    return qv::Dib32Pixels{static_cast<std::uint32_t*>(composed.bits), composed.size.cx,
                           composed.size.cy, true};
}

void CSkinPainter::Paint(HDC target) {
    if (m_layered) {
        PaintLayered(target);
        return;
    }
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
    // An item's drawing called back into the library and reloaded or
    // destroyed the skin: the rest of this composition is stale. A destroyed
    // skin has released its surface and asks for no paint.
    if (!DrawItems(memDC)) {
        if (m_surface.DC())
            InvalidateRect(m_window.Handle(), nullptr, FALSE);
        return;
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
    // Bottom-up, the row order the region builder reads.
    return m_mask.Ensure(windowDC, width, height, false) ? m_mask.dc.get() : nullptr;
}

void CSkinPainter::SetShape(HRGN shape) const {
    // The window owns the region once SetWindowRgn succeeds.
    qv::UniqueRegion region(shape);
    if (SetWindowRgn(m_window.Handle(), region.get(), TRUE))
        region.release();
}

int CSkinPainter::UpdateShape() {
    // A layered window takes its shape from its alpha.
    if (m_layered)
        return 1;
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
