// The window shape from a mask bitmap.
#pragma once

#include <windows.h>

// The region of the bitmap's pixels whose colour is not within key..key +
// tolerance (per channel), or null.
HRGN BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance);
