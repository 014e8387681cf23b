// Placement of a rectangle declared in a skin file in the host's client area:
// a negative left or top counts from the right or bottom edge, and a width or
// height of 0 or less is relative to the client size (0 is the full size).
#pragma once

#include "Wrapping.h"

#include <windows.h>

inline RECT PlaceInClient(const RECT& declared, int cx, int cy) {
    using qv::AddWrapping;
    using qv::SubWrapping;
    const RECT& d = declared;
    const int left = d.left < 0 ? AddWrapping(d.left, cx) : d.left;
    const int top = d.top < 0 ? AddWrapping(d.top, cy) : d.top;
    int width = SubWrapping(d.right, d.left);
    if (width <= 0)
        width = AddWrapping(width, cx);
    int height = SubWrapping(d.bottom, d.top);
    if (height <= 0)
        height = AddWrapping(height, cy);
    return RECT{left, top, AddWrapping(left, width), AddWrapping(top, height)};
}
