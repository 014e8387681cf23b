// Owners of Win32 handles: one small move-only type per handle kind, so that no
// GDI or USER object is released by hand.
#pragma once

#include <windows.h>

#include <utility>

namespace qv {

// Null is the invalid value of every handle kind owned here.
template <typename Handle> constexpr Handle NullHandle() {
    return nullptr;
}

// Owns one handle: released with Release unless it is the Invalid value.
template <typename Handle, BOOL(WINAPI* Release)(Handle), Handle (*Invalid)() = NullHandle<Handle>>
class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle h) : m_h(h) {}
    UniqueHandle(UniqueHandle&& other) noexcept : m_h(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    Handle get() const { return m_h; }
    explicit operator bool() const { return m_h != Invalid(); }
    Handle release() { return std::exchange(m_h, Invalid()); }
    void reset(Handle h = Invalid()) {
        if (m_h != Invalid())
            Release(m_h);
        m_h = h;
    }

  private:
    Handle m_h = Invalid();
};

// DeleteObject for one kind of GDI object.
template <typename Object> BOOL WINAPI DeleteGdiObject(Object h) {
    return DeleteObject(h);
}

using UniqueDC = UniqueHandle<HDC, DeleteDC>; // from CreateCompatibleDC
using UniqueBitmap = UniqueHandle<HBITMAP, DeleteGdiObject<HBITMAP>>;
using UniqueRegion = UniqueHandle<HRGN, DeleteGdiObject<HRGN>>;
using UniqueBrush = UniqueHandle<HBRUSH, DeleteGdiObject<HBRUSH>>;
using UniqueFont = UniqueHandle<HFONT, DeleteGdiObject<HFONT>>;
using UniqueCursor = UniqueHandle<HCURSOR, DestroyCursor>;

// A window's DC from GetDC, released with ReleaseDC.
class WindowDC {
  public:
    explicit WindowDC(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (m_dc != nullptr)
            ReleaseDC(m_hwnd, m_dc);
    }
    HDC get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

  private:
    HWND m_hwnd;
    HDC m_dc;
};

// Selects an object into a DC and selects the previous one back on scope exit.
class SelectionScope {
  public:
    SelectionScope(HDC dc, HGDIOBJ object)
        : m_dc(dc),
          m_previous(dc != nullptr && object != nullptr ? SelectObject(dc, object) : nullptr) {}
    SelectionScope(const SelectionScope&) = delete;
    SelectionScope& operator=(const SelectionScope&) = delete;
    ~SelectionScope() {
        if (m_previous != nullptr)
            SelectObject(m_dc, m_previous);
    }

  private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

} // namespace qv
