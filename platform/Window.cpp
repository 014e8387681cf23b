/*
 * Reads a window's DPI from user32 where it has the function, and from the window's DC where it
 * does not or answers 0.
 */
#include "Window.h"

#include "Handles.h"

namespace qv {

namespace {

using GetDpiForWindowProc = UINT(WINAPI*)(HWND);

// Found at run time: systems before Windows 10 1607 lack it.
GetDpiForWindowProc FindGetDpiForWindow() {
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr)
        return nullptr;
    return reinterpret_cast<GetDpiForWindowProc>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
}

} // namespace

int ReadWindowDpi(HWND hwnd) {
    if (const GetDpiForWindowProc getDpi = FindGetDpiForWindow()) {
        const UINT dpi = getDpi(hwnd);
        if (dpi != 0)
            return static_cast<int>(dpi);
    }
    return ReadDcDpi(hwnd);
}

int ReadDcDpi(HWND hwnd) {
    // For a null window GetDC gives the DC of the screen, so the result is then the screen's DPI.
    const WindowDC dc(hwnd);
    const int dpi = dc ? GetDeviceCaps(dc.get(), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : kBaseDpi;
}

} // namespace qv
