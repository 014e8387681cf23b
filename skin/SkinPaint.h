// Composing a skin's items into the host window's client area, and the window
// shape made from the masks of the items that shape it.
#pragma once

#include "DrawingSurface.h"
#include "ItemList.h"
#include "Window.h"

#include <windows.h>

#include <vector>

class CSkinPainter {
  public:
    CSkinPainter(const qv::Window& window, const CSkinItemList& items)
        : m_window(window), m_items(items) {}
    CSkinPainter(const CSkinPainter&) = delete;
    CSkinPainter& operator=(const CSkinPainter&) = delete;

    // Makes the off-screen surface for the window.
    void Create() { m_surface.Create(m_window.Handle()); }
    void Release() {
        m_surface.Release();
        m_mask.Reset();
    }
    // What items redraw through; empty before Create and after Release.
    const qv::UniqueDC& MemoryDC() const { return m_surface.DC(); }

    // target null: the window's own DC.
    void Paint(HDC target);
    int UpdateShape();

  private:
    // The shape's mask on a 32-bit display: a DIB read in place, kept with
    // its DC while the client size stays.
    struct MaskSurface {
        MaskSurface() = default;
        MaskSurface(const MaskSurface&) = delete;
        MaskSurface& operator=(const MaskSurface&) = delete;
        ~MaskSurface() { Reset(); }
        // The DC goes before the DIB selected in it.
        void Reset() {
            dc.reset();
            dib.reset();
            bits = nullptr;
            size = SIZE{0, 0};
        }

        qv::UniqueDC dc;
        qv::UniqueBitmap dib;
        void* bits = nullptr;
        SIZE size{0, 0};
    };

    // Which items the paint leaves out because later ones cover them.
    std::vector<bool> CoveredItems() const;
    // Draws the masks of the items that shape the window over black; false
    // when none does. key: the transparent colour of the last of them.
    bool DrawMasks(HDC dc, const RECT& client, COLORREF& key) const;
    // The mask DC for that size, or null when the display is not 32-bit.
    HDC MaskDC(HDC windowDC, int width, int height);
    void SetShape(HRGN shape) const;

    const qv::Window& m_window;
    const CSkinItemList& m_items;
    CDrawingSurface m_surface;
    MaskSurface m_mask;
};
