/*
 * Builds a whole BMP file in memory, a 14-byte file header, a 40-byte info header and then the
 * pixels, and hands it to WriteFileBytes. The 24-bit and 32-bit entry points share one encoder and
 * differ in the bytes per pixel. Colours are pulled from the callback one pixel at a time, in file
 * order.
 */
#include "BmpWriter.h"

#include "ByteWriter.h"

namespace {

std::vector<std::uint8_t> EncodeBmpOfDepth(int width, int height, int bytesPerPixel,
                                           const BmpAlphaPixel& pixel) {
    const std::uint32_t depth = static_cast<std::uint32_t>(bytesPerPixel);
    const std::uint32_t fileHeaderSize = 14;
    const std::uint32_t infoHeaderSize = 40;
    // Rounds the row up to a multiple of 4 bytes, as BMP requires. At 24 bits a width of 5 gives
    // 15 bytes, so 18 & ~3 = 16; at 32 bits nothing is added.
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(width) * depth + 3) & ~3u;
    const std::uint32_t pixelSize = rowSize * static_cast<std::uint32_t>(height);
    const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize;
    const std::uint32_t pixelsPerMetre = 2835; // 72 dpi

    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + pixelSize);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, pixelOffset + pixelSize);
    PutLe32(out, 0); // two reserved words
    PutLe32(out, pixelOffset);

    PutLe32(out, infoHeaderSize);
    PutLe32(out, static_cast<std::uint32_t>(width));
    PutLe32(out, static_cast<std::uint32_t>(height)); // positive: rows run bottom-up
    PutLe16(out, 1);                                  // planes
    PutLe16(out, static_cast<std::uint16_t>(depth * 8)); // bits per pixel
    PutLe32(out, 0);                                  // BI_RGB, uncompressed
    PutLe32(out, pixelSize);
    PutLe32(out, pixelsPerMetre);
    PutLe32(out, pixelsPerMetre);
    PutLe32(out, 0); // colours used
    PutLe32(out, 0); // important colours

    // Starts with the bottom row to match the positive height in the header, while the callback
    // still sees y counted from the top.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = pixel(x, y);
            out.push_back(static_cast<std::uint8_t>(c >> 16)); // blue
            out.push_back(static_cast<std::uint8_t>(c >> 8));  // green
            out.push_back(static_cast<std::uint8_t>(c));       // red
            if (depth == 4)
                out.push_back(static_cast<std::uint8_t>(c >> 24)); // alpha
        }
        // Zero bytes fill the row to rowSize: one byte for the 24-bit row of width 5.
        out.resize(out.size() + (rowSize - static_cast<std::uint32_t>(width) * depth), 0);
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeBmp(int width, int height, const BmpPixel& pixel) {
    return EncodeBmpOfDepth(width, height, 3, pixel);
}

std::vector<std::uint8_t> EncodeBmp32(int width, int height, const BmpAlphaPixel& pixel) {
    return EncodeBmpOfDepth(width, height, 4, pixel);
}

bool WriteBmp32(const std::string& path, int width, int height, const BmpAlphaPixel& pixel) {
    return WriteFileBytes(path, EncodeBmp32(width, height, pixel));
}

bool WriteBmp(const std::string& path, int width, int height, const BmpPixel& pixel) {
    return WriteFileBytes(path, EncodeBmp(width, height, pixel));
}
