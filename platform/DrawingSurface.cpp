/*
 * Keeps one bitmap selected in a memory DC from draw to draw, so that Resize can return the same
 * DC, contents intact, while size and pixel depth stay the same.
 */
#include "DrawingSurface.h"

#include "Dib.h"

void CDrawingSurface::Create(HWND window) {
    Release();
    qv::WindowDC windowDC(window);
    m_memDC.reset(CreateCompatibleDC(windowDC.get()));
}

// GDI does not delete a bitmap that is selected in a DC, so Resize and Release call this before
// they free m_offscreen.
void CDrawingSurface::RestoreSelection() {
    if (m_previousBitmap != nullptr && m_memDC)
        SelectObject(m_memDC.get(), m_previousBitmap);
    m_previousBitmap = nullptr;
}

HDC CDrawingSurface::Resize(HDC target, int width, int height) {
    const int bitsPerPixel = qv::BitsPerPixelOf(target);
    if (m_offscreen && m_previousBitmap != nullptr && m_size.cx == width &&
        m_size.cy == height && m_bitsPerPixel == bitsPerPixel)
        return m_memDC.get();
    RestoreSelection();
    m_offscreen.reset(CreateCompatibleBitmap(target, width, height));
    m_size = SIZE{width, height};
    m_bitsPerPixel = bitsPerPixel;
    if (m_memDC && m_offscreen)
        m_previousBitmap = SelectObject(m_memDC.get(), m_offscreen.get());
    return m_memDC.get();
}

void CDrawingSurface::Release() {
    RestoreSelection();
    m_memDC.reset();
    m_offscreen.reset();
}
