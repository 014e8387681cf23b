#pragma once

#include <cstdint>
#include <string>

// Writes an 8-bit RGB PNG file from top-down rows of 32-bit BGRX pixels (the layout of a
// top-down 32-bit DIB section); the X byte is dropped. Rows start strideBytes apart, which must
// be at least width * 4. The image data is stored uncompressed so no compression library is
// needed. Returns false on bad arguments or when the file cannot be written completely.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* bgrx,
              int strideBytes);

// The same with the X byte kept as straight alpha: an 8-bit RGBA PNG.
bool WritePngWithAlpha(const std::string& path, int width, int height, const std::uint8_t* bgra,
                       int strideBytes);
