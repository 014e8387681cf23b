// Composing a skin's items into the host window's client area, and the window
// shape made from the masks of the items that shape it. A layered skin is
// composed into a 32-bit premultiplied DIB instead and shown with
// UpdateLayeredWindow: its alpha gives the shape, and pixels of alpha 0 let
// the mouse through.
#pragma once

#include "DrawingSurface.h"
#include "ImageFile.h"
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
        SetLayered(false);
        m_surface.Release();
        m_mask.Reset();
    }
    // Switches between the layered window and the window drawn through the
    // kept surface, whose DC items then redraw through (a layered skin keeps
    // none: an item's redraw invalidates, and the paint composes anew).
    void SetLayered(bool layered);
    bool IsLayered() const { return m_layered; }
    // Whether the style change under way is SetLayered's own.
    bool IsSettingStyle() const { return m_settingStyle; }
    // The last layered composition: premultiplied pixels of the whole window.
    qv::Dib32Pixels LayeredPixels() const;
    // What items redraw through; empty before Create and after Release.
    const qv::UniqueDC& MemoryDC() const { return m_surface.DC(); }

    // target null: the window's own DC.
    void Paint(HDC target);
    int UpdateShape();

  private:
    // A 32-bit DIB read in place, kept with its DC while its size stays: the
    // shape's mask on a 32-bit display, and the layered window's compositions.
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
        // Made anew, rows top-down or bottom-up, unless it has that size;
        // false when it cannot be made.
        bool Ensure(HDC like, int width, int height, bool topDown);

        qv::UniqueDC dc;
        qv::UniqueBitmap dib;
        void* bits = nullptr;
        SIZE size{0, 0};
    };

    // The layered window's composition: the items over black and over white,
    // each a window-sized DIB kept with its DC while the size stays.
    struct LayeredSurface {
        MaskSurface overBlack;
        MaskSurface overWhite;
    };

    void PaintLayered(HDC target);
    void SetExStyle(LONG style);
    // Draws the visible items; false when a nested call cut the drawing short.
    bool DrawItems(HDC dc);
    // Composes the items over the colour into the surface, the client area at
    // its place in the window; false when the drawing was cut short.
    bool ComposeOver(MaskSurface& surface, COLORREF color, POINT clientOrigin);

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
    LayeredSurface m_layeredSurface;
    bool m_layered = false;
    // The library set WS_EX_LAYERED, and takes it off again.
    bool m_addedLayeredStyle = false;
    bool m_settingStyle = false;
};
