// The host window as the library sees it: a borrowed handle, never owned.
#pragma once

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

  private:
    HWND m_hWnd = nullptr;
};

} // namespace qv
