// PNG files through the Windows Imaging Component, which is part of Windows
// (and of Wine). The calling thread must have COM initialised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes an 8-bit RGB PNG file from top-down rows of 32-bit BGRX pixels (the
// layout of a top-down 32-bit DIB section); the X byte is dropped. Rows start
// strideBytes apart, which must be at least width * 4. The path is in the ANSI
// code page. False on bad arguments or when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* bgrx,
              int strideBytes);

// The same with the fourth byte kept as straight alpha: an 8-bit RGBA PNG.
bool WritePngWithAlpha(const std::string& path, int width, int height, const std::uint8_t* bgra,
                       int strideBytes);

struct DecodedImage {
    int width = 0;
    int height = 0;
    // Top row first, each pixel 0xAARRGGBB.
    std::vector<std::uint32_t> pixels;

    std::uint32_t Rgb(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)] &
               0xFFFFFF;
    }
};

// Reads an image file of any format that WIC decodes; false when it cannot.
bool ReadImage(const std::string& path, DecodedImage& image);
