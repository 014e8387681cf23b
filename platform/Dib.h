// 32-bit DIB sections, whose pixels can be read and written in memory.
#pragma once

#include "Handles.h"

#include <windows.h>

namespace qv {

// An uncompressed 32-bit DIB section; its rows run bottom-up for a positive
// height and top-down for a negative one. bits receives the pixel memory.
inline UniqueBitmap CreateDib32(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

// The pixel depth of what a bitmap compatible with the DC gets: for a memory
// DC that of its selected bitmap, read from the bitmap (asking the device
// costs a hundred times more under some drivers); for others the device's.
inline int BitsPerPixelOf(HDC dc) {
    if (GetObjectType(dc) == OBJ_MEMDC) {
        BITMAP selected{};
        if (GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof selected, &selected) != 0)
            return selected.bmBitsPixel;
    }
    return GetDeviceCaps(dc, BITSPIXEL);
}

} // namespace qv
