// The host window as the library sees it: a borrowed handle, never owned,
// and the DPI its skin draws for (96 unless the skin asks to be scaled).
#pragma once

#include "DpiScale.h"

#include <windows.h>

namespace qv {

class Window {
  public:
    Window() = default;
    explicit Window(HWND hwnd) : m_hWnd(hwnd) {}

    HWND Handle() const { return m_hWnd; }
    // A window object counts as valid while its handle names a live window.
    bool IsValid() const { return m_hWnd != nullptr && IsWindow(m_hWnd); }

    RECT ClientRect() const {
        RECT r{0, 0, 0, 0};
        GetClientRect(m_hWnd, &r);
        return r;
    }

    int Dpi() const { return m_dpi; }
    void SetDpi(int dpi) { m_dpi = dpi > 0 ? dpi : kBaseDpi; }
    bool IsScaled() const { return m_dpi != kBaseDpi; }
    // A value written in the skin for 96 DPI, at the skin's DPI.
    int Scale(int value) const { return ScaleForDpi(value, m_dpi); }
    // Each edge scaled, so that rectangles that meet at 96 DPI still meet.
    RECT Scale(const RECT& r) const {
        return RECT{Scale(r.left), Scale(r.top), Scale(r.right), Scale(r.bottom)};
    }
    int Unscale(int value) const { return UnscaleForDpi(value, m_dpi); }

  private:
    HWND m_hWnd = nullptr;
    int m_dpi = kBaseDpi;
};

// The window's DPI now: GetDpiForWindow's answer where the system has it,
// else ReadDcDpi's.
int ReadWindowDpi(HWND hwnd);
// The LOGPIXELSX of the window's DC; 96 when there is none.
int ReadDcDpi(HWND hwnd);

} // namespace qv
