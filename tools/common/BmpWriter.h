#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A colour as 0x00BBGGRR (red in the low byte), the layout of a Win32 COLORREF.
using BmpPixel = std::function<std::uint32_t(int x, int y)>;

// An uncompressed 24-bit BMP file, rows bottom-up and padded to 4 bytes, whose
// pixel (x, y), y counted from the top, is pixel(x, y).
std::vector<std::uint8_t> EncodeBmp(int width, int height, const BmpPixel& pixel);

// EncodeBmp written to a file; false when it cannot be written completely.
bool WriteBmp(const std::string& path, int width, int height, const BmpPixel& pixel);

// A colour with straight alpha as 0xAABBGGRR (red in the low byte).
using BmpAlphaPixel = std::function<std::uint32_t(int x, int y)>;

// An uncompressed 32-bit BMP file whose fourth byte is the pixel's alpha.
std::vector<std::uint8_t> EncodeBmp32(int width, int height, const BmpAlphaPixel& pixel);
bool WriteBmp32(const std::string& path, int width, int height, const BmpAlphaPixel& pixel);
