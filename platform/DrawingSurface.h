// An off-screen surface: a memory DC that keeps a bitmap selected between
// draws, made anew only when the size or the target's pixel depth changes.
// The skin's holds the last full composition, through which items redraw
// themselves; a static text composes its line on one.
#pragma once

#include "Handles.h"

#include <windows.h>

class CDrawingSurface {
  public:
    CDrawingSurface() = default;
    CDrawingSurface(const CDrawingSurface&) = delete;
    CDrawingSurface& operator=(const CDrawingSurface&) = delete;
    ~CDrawingSurface() { Release(); }

    // Makes the memory DC, compatible with the window's DC.
    void Create(HWND window);
    // Selects a bitmap of that size, compatible with the target, into the
    // memory DC (the one it holds when it has that size and the target's
    // pixel format); the DC to compose into.
    HDC Resize(HDC target, int width, int height);
    // Deselects and frees the bitmap, then the memory DC.
    void Release();

    // What items redraw through; empty before Create and after Release.
    const qv::UniqueDC& DC() const { return m_memDC; }

  private:
    void RestoreSelection();

    qv::UniqueDC m_memDC;
    qv::UniqueBitmap m_offscreen;
    SIZE m_size{0, 0};
    int m_bitsPerPixel = 0;
    HGDIOBJ m_previousBitmap = nullptr;
};
