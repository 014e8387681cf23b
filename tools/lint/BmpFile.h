// What the skin linter needs to know of a BMP file: whether the system's
// loader can read it, its size, and its pixels for the formats it decodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class BmpStatus {
    Ok,
    // Not a BMP file; Png when it is a PNG file, whose size alone is read.
    NotBmp,
    Png,
    // Shorter than its headers or its pixels need.
    Truncated,
    // A BMP holding a JPEG or PNG image, which the loader does not draw.
    Embedded,
};

struct BmpFile {
    BmpStatus status = BmpStatus::NotBmp;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    // Rows stored top row first (a negative height in the file).
    bool topDown = false;
    // The bytes that the pixel data lacks, when truncated.
    std::size_t missingBytes = 0;
    // Pixels as colours 0x00BBGGRR (red in the low byte), top row first;
    // empty when the format is not one this reader decodes.
    std::vector<std::uint32_t> pixels;
    // Of a decoded 32-bit file: its fourth bytes are not all the same, as
    // they are where that byte holds alpha.
    bool fourthBytesVary = false;

    bool UsesBitFields() const { return compression == 3 || compression == 6; }
    std::uint32_t Pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

BmpFile ReadBmp(const std::vector<std::uint8_t>& bytes);
