// The window shape from a mask bitmap.
#pragma once

#include <windows.h>

// The region of the bitmap's pixels whose colour is not within key..key +
// tolerance (per channel), or null.
HRGN BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance);

// The same for the pixels of a bottom-up 32-bit DIB of that size, read in
// place.
HRGN DibToRegion(const void* bits, int width, int height, COLORREF key, COLORREF tolerance);
