// Text as the tests see it: widths measured with the very font that the
// library makes for an item, and the columns and rows where drawn text left
// ink in a DIB.
#pragma once

#include "TestSupport.h"

#include <windows.h>

#include <string>

namespace test {

// A memory DC with the font of an item's "Font" element selected.
class FontProbe {
  public:
    FontProbe(const std::string& face, int size)
        : m_dc(CreateCompatibleDC(nullptr)),
          m_font(CreateFontA(size, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                             0, 0, face.c_str())),
          m_previous(SelectObject(m_dc, m_font)) {}
    FontProbe(const FontProbe&) = delete;
    FontProbe& operator=(const FontProbe&) = delete;
    ~FontProbe() {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_font);
        DeleteDC(m_dc);
    }

    HDC DC() const { return m_dc; }
    int Width(const std::string& text) const {
        SIZE size{0, 0};
        GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

  private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_previous;
};

// The smallest rectangle of the area that holds every pixel differing from
// the background; empty (left == right) when there is none.
inline RECT FindInk(const Dib& dib, const RECT& area, COLORREF background) {
    RECT ink{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (dib.Pixel(x, y) == background)
                continue;
            ink.left = x < ink.left ? x : ink.left;
            ink.right = x + 1 > ink.right ? x + 1 : ink.right;
            ink.top = y < ink.top ? y : ink.top;
            ink.bottom = y + 1 > ink.bottom ? y + 1 : ink.bottom;
        }
    }
    if (ink.left >= ink.right)
        return RECT{0, 0, 0, 0};
    return ink;
}

// Whether text of that colour left strong ink in the area: a pixel at least
// half way from the background to the colour, and on the line between the
// two, as smoothed glyph edges are.
inline bool HasInk(const Dib& dib, const RECT& area, COLORREF color, COLORREF background) {
    const int c[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    const int b[3] = {GetRValue(background), GetGValue(background), GetBValue(background)};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = dib.Pixel(x, y);
            const int p[3] = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
            double along = 0;
            double length = 0;
            for (int i = 0; i < 3; ++i) {
                along += static_cast<double>(p[i] - b[i]) * (c[i] - b[i]);
                length += static_cast<double>(c[i] - b[i]) * (c[i] - b[i]);
            }
            const double t = length > 0 ? along / length : 0;
            if (t < 0.5)
                continue;
            bool onLine = true;
            for (int i = 0; i < 3; ++i) {
                const double expected = b[i] + t * (c[i] - b[i]);
                onLine = onLine && p[i] - expected < 16 && expected - p[i] < 16;
            }
            if (onLine)
                return true;
        }
    }
    return false;
}

// Whether any pixel of the area has that colour.
inline bool HasColor(const Dib& dib, const RECT& area, COLORREF color) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (dib.Pixel(x, y) == color)
                return true;
        }
    }
    return false;
}

} // namespace test
