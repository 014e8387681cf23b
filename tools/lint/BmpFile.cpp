/*
 * Judges a BMP held in memory by its headers, checks that its pixel bytes are all there and
 * decodes the plain uncompressed formats. ReadBmp runs its checks in order and returns at the
 * first that settles the matter, leaving in the result the fields filled so far. Its status
 * becomes Truncated as soon as the two signature bytes match, so an early return means a cut-off
 * file until a later step overwrites it. DecodePixels does not check the pixel rows against the
 * end of the data: it may be called only after ReadBmp has compared their extent with the file
 * size.
 */
#include "BmpFile.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kJpeg = 4;
constexpr std::uint32_t kPng = 5;

// Little-endian; the caller makes sure that at + 1 lies inside the data. The bytes 34 12 give
// 0x1234.
std::uint32_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

// PNG stores its numbers with the high byte first, so its size fields need a reader of their own.
std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

bool IsPng(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < sizeof kSignature)
        return false;
    for (std::size_t i = 0; i < sizeof kSignature; ++i) {
        if (b[i] != kSignature[i])
            return false;
    }
    return true;
}

std::uint32_t FromRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | g << 8 | b << 16;
}

// Uncompressed pixels of 1, 4, 8, 16 (5-5-5), 24 and 32 bits.
void DecodePixels(const std::vector<std::uint8_t>& bytes, std::size_t pixelsAt,
                  std::size_t paletteAt, std::size_t paletteEntry, BmpFile& bmp) {
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // gives 4 words, 16 bytes. ReadBmp measures the file with the same formula, and the two must
    // stay equal.
    const std::size_t stride =
        (static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.bitsPerPixel) + 31) /
        32 * 4;
    const std::size_t colors = std::size_t{1} << std::min(bmp.bitsPerPixel, 8);
    bmp.pixels.assign(static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height),
                      0);
    for (int y = 0; y < bmp.height; ++y) {
        // A bottom-up file of 10 rows stores the top row last: y = 0 reads stored row 9.
        const int stored = bmp.topDown ? y : bmp.height - 1 - y;
        const std::size_t row = pixelsAt + static_cast<std::size_t>(stored) * stride;
        for (int x = 0; x < bmp.width; ++x) {
            const std::size_t ux = static_cast<std::size_t>(x);
            std::uint32_t color = 0;
            if (bmp.bitsPerPixel <= 8) {
                const std::size_t bit = ux * static_cast<std::size_t>(bmp.bitsPerPixel);
                // The leftmost pixel sits in the high bits: at 4 bits a pixel, x = 0 shifts by 4
                // and x = 1 by 0.
                const unsigned shift = 8 - static_cast<unsigned>(bmp.bitsPerPixel) - bit % 8;
                const std::size_t index =
                    (bytes[row + bit / 8] >> shift) & ((1u << bmp.bitsPerPixel) - 1);
                const std::size_t entry = paletteAt + index * paletteEntry;
                // A palette entry past the end of the file leaves the pixel black.
                if (index < colors && entry + 3 <= bytes.size())
                    color = FromRgb(bytes[entry + 2], bytes[entry + 1], bytes[entry]);
            } else if (bmp.bitsPerPixel == 16) {
                const std::uint32_t v = Le16(bytes, row + ux * 2);
                // Widens five bits to eight: 31 becomes 255 and 16 becomes 131. The top bit of the
                // 16 is unused.
                color = FromRgb((v >> 10 & 31) * 255 / 31, (v >> 5 & 31) * 255 / 31,
                                (v & 31) * 255 / 31);
            } else {
                const std::size_t at = row + ux * static_cast<std::size_t>(bmp.bitsPerPixel / 8);
                color = FromRgb(bytes[at + 2], bytes[at + 1], bytes[at]);
                // Compares with the first stored pixel; one difference sets the flag for good.
                if (bmp.bitsPerPixel == 32)
                    bmp.fourthBytesVary =
                        bmp.fourthBytesVary || bytes[at + 3] != bytes[pixelsAt + 3];
            }
            bmp.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bmp.width) + ux] =
                color;
        }
    }
}

} // namespace

BmpFile ReadBmp(const std::vector<std::uint8_t>& bytes) {
    BmpFile bmp;
    if (IsPng(bytes)) {
        bmp.status = BmpStatus::Png;
        // The size from the header chunk, which comes first; 0 x 0 without one.
        if (bytes.size() >= 24 && bytes[12] == 'I' && bytes[13] == 'H' && bytes[14] == 'D' &&
            bytes[15] == 'R') {
            // Clearing the top bit keeps the size from turning negative as an int.
            bmp.width = static_cast<int>(Be32(bytes, 16) & 0x7FFFFFFF);
            bmp.height = static_cast<int>(Be32(bytes, 20) & 0x7FFFFFFF);
        }
        return bmp;
    }
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return bmp;
    bmp.status = BmpStatus::Truncated;
    if (bytes.size() < 18)
        return bmp;
    const std::size_t headerSize = Le32(bytes, 14);
    const bool core = headerSize == 12;
    // Past this test the fixed offsets read below lie inside the file: it has at least 26 bytes
    // with the 12-byte header and 54 with the others.
    if (bytes.size() < 14 + headerSize || (!core && headerSize < 40))
        return bmp;
    std::int32_t height;
    if (core) {
        bmp.width = static_cast<int>(Le16(bytes, 18));
        // The sign matters: 0xFFF6 is -10, a top-down image of 10 rows.
        height = static_cast<std::int16_t>(Le16(bytes, 20));
        bmp.bitsPerPixel = static_cast<int>(Le16(bytes, 24));
    } else {
        bmp.width = static_cast<std::int32_t>(Le32(bytes, 18));
        height = static_cast<std::int32_t>(Le32(bytes, 22));
        bmp.bitsPerPixel = static_cast<int>(Le16(bytes, 28));
        bmp.compression = Le32(bytes, 30);
    }
    bmp.topDown = height < 0;
    bmp.height = std::abs(height);
    if (bmp.compression == kJpeg || bmp.compression == kPng) {
        bmp.status = BmpStatus::Embedded;
        return bmp;
    }
    const std::size_t pixelsAt = Le32(bytes, 10);
    const bool plain = bmp.compression == kRgb;
    const bool decodable =
        plain && (bmp.bitsPerPixel == 1 || bmp.bitsPerPixel == 4 || bmp.bitsPerPixel == 8 ||
                  bmp.bitsPerPixel == 16 || bmp.bitsPerPixel == 24 || bmp.bitsPerPixel == 32);
    // With pixels at 54, two rows of 16 bytes need 86 bytes, so a file of 80 lacks 6. Other
    // compressions are checked just for where their data starts.
    if (plain && bmp.width > 0 && bmp.bitsPerPixel > 0) {
        const std::size_t stride =
            (static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.bitsPerPixel) +
             31) /
            32 * 4;
        const std::size_t needed = pixelsAt + stride * static_cast<std::size_t>(bmp.height);
        if (needed > bytes.size()) {
            bmp.missingBytes = needed - bytes.size();
            return bmp;
        }
    } else if (pixelsAt > bytes.size()) {
        bmp.missingBytes = pixelsAt - bytes.size();
        return bmp;
    }
    bmp.status = BmpStatus::Ok;
    // The palette follows the header directly. Formats not decoded stay Ok with no pixels.
    if (decodable && bmp.width > 0 && bmp.height > 0)
        DecodePixels(bytes, pixelsAt, 14 + headerSize, core ? 3 : 4, bmp);
    return bmp;
}
