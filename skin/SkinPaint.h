// Composing a skin's items into the host window's client area, and the window
// shape made from the masks of the items that shape it.
#pragma once

#include "DrawingSurface.h"
#include "ItemList.h"
#include "Window.h"

#include <windows.h>

class CSkinPainter {
  public:
    CSkinPainter(const qv::Window& window, const CSkinItemList& items)
        : m_window(window), m_items(items) {}
    CSkinPainter(const CSkinPainter&) = delete;
    CSkinPainter& operator=(const CSkinPainter&) = delete;

    // Makes the off-screen surface for the window.
    void Create() { m_surface.Create(m_window.Handle()); }
    void Release() { m_surface.Release(); }
    // What items redraw through; empty before Create and after Release.
    const qv::UniqueDC& MemoryDC() const { return m_surface.DC(); }

    // target null: the window's own DC.
    void Paint(HDC target);
    int UpdateShape();

  private:
    const qv::Window& m_window;
    const CSkinItemList& m_items;
    CDrawingSurface m_surface;
};
