/*
 * Keeps the current bitmap selected in the memory DC between calls and remembers the one it
 * displaced, which has to go back before the bitmap or the DC is freed.
 */
#include "DrawingSurface.h"

void CDrawingSurface::Create(HWND window) {
    Release();
    qv::WindowDC windowDC(window);
    m_memDC.reset(CreateCompatibleDC(windowDC.get()));
}

void CDrawingSurface::RestoreSelection() {
    if (m_previousBitmap != nullptr && m_memDC)
        SelectObject(m_memDC.get(), m_previousBitmap);
    m_previousBitmap = nullptr;
}

HDC CDrawingSurface::Resize(HDC target, int width, int height) {
    // GDI does not delete a bitmap that is still selected into a DC.
    RestoreSelection();
    m_offscreen.reset(CreateCompatibleBitmap(target, width, height));
    if (m_memDC && m_offscreen)
        m_previousBitmap = SelectObject(m_memDC.get(), m_offscreen.get());
    return m_memDC.get();
}

void CDrawingSurface::Release() {
    RestoreSelection();
    m_memDC.reset();
    m_offscreen.reset();
}
