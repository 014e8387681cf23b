// Images with an alpha channel: PNG files decoded through the Windows Imaging
// Component and 32-bit BMPs whose fourth byte is alpha, both held as 32-bit
// top-down DIB sections with premultiplied colours, the form AlphaBlend and
// UpdateLayeredWindow take.
#pragma once

#include "Handles.h"

#include <windows.h>

#include <cstdint>

namespace qv {

// Whether the file starts with the PNG signature, whatever its name says.
bool IsPngFile(const char* path);

// The PNG file's pixels, premultiplied; null when it cannot be decoded.
UniqueBitmap DecodePng(const char* path);

// A premultiplied copy of a 32-bit bitmap whose fourth byte is straight
// alpha; null when the bitmap is not 32-bit.
UniqueBitmap PremultipliedCopy(HBITMAP straight);

// One channel times alpha, rounded to the nearest value.
constexpr std::uint8_t PremultiplyChannel(unsigned channel, unsigned alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// The pixels of a 32-bit DIB section and its row order, or null bits for
// another bitmap.
struct Dib32Pixels {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    bool topDown = false;

    std::uint32_t* Row(int y) const {
        return bits + static_cast<std::size_t>(topDown ? y : height - 1 - y) * width;
    }
};
Dib32Pixels PixelsOf(HBITMAP bitmap);

// The source rectangle of premultiplied pixels resampled to width x height,
// each pixel the average of the source area it covers (what lies outside the
// source counts as transparent), as a new top-down DIB.
UniqueBitmap ResampledCopy(const Dib32Pixels& from, const RECT& source, int width, int height);

} // namespace qv
