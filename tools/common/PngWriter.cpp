/*
 * Writes PNG files without a compression library, by wrapping the pixel data in stored deflate
 * blocks. WritePngOfType checks the arguments and the size, then builds the file in memory:
 * signature, IHDR, one IDAT and IEND. The IDAT data passes through MakeScanlines, which reorders
 * the pixels, and MakeZlibStream, which adds the block headers and the Adler-32 sum. PutChunk
 * frames each chunk with its length and CRC. PNG and zlib store these numbers most significant
 * byte first, hence PutBe32, whereas the block lengths inside deflate are little-endian.
 */
#include "PngWriter.h"

#include "ByteWriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Largest payload of one stored deflate block (its length field is 16 bits).
constexpr std::size_t kMaxStoredBlock = 65535;

// Each entry is the effect of shifting one byte through the reflected CRC-32 polynomial. For n =
// 128 seven shifts leave 1, and the eighth step yields 0xEDB88320.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and shared by later ones.
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const Bytes& data) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        // The order matters, since b sums the values of a after each byte. Reducing at every step
        // keeps both below 65521, so each fits its 16-bit half of the result.
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

void PutBe32(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so it starts after the length
    // field. For IEND, which has no data, it covers just the four type letters.
    const std::size_t crcStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(out.data() + crcStart, out.size() - crcStart));
}

// Scanlines with filter type 0 (none) in front of each row, pixels reordered to RGB.
Bytes MakeScanlines(int width, int height, const std::uint8_t* bgrx, int strideBytes, bool alpha) {
    const std::size_t channels = alpha ? 4 : 3;
    const std::size_t rowBytes = 1 + channels * static_cast<std::size_t>(width);
    Bytes raw;
    raw.reserve(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* pixel = bgrx + static_cast<std::size_t>(y) * strideBytes;
        raw.push_back(0);
        for (int x = 0; x < width; ++x, pixel += 4) {
            raw.push_back(pixel[2]);
            raw.push_back(pixel[1]);
            raw.push_back(pixel[0]);
            if (alpha)
                raw.push_back(pixel[3]);
        }
    }
    return raw;
}

Bytes MakeZlibStream(const Bytes& raw) {
    Bytes out;
    // CMF 0x78 (deflate, 32 KiB window) with FLG 0x01 makes the header a multiple of 31.
    out.push_back(0x78);
    out.push_back(0x01);
    std::size_t offset = 0;
    // The loop body runs at least once, so even empty input gets the final block that deflate
    // needs.
    do {
        const std::size_t size = std::min(kMaxStoredBlock, raw.size() - offset);
        const bool last = offset + size == raw.size();
        // The low bit marks the last block and the two type bits above it are 0 for stored. The
        // length and its complement follow, low byte first: 30100 is 0x7594, written 94 75 6B 8A.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(~size));
        out.push_back(static_cast<std::uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + size));
        offset += size;
    } while (offset < raw.size());
    PutBe32(out, Adler32(raw));
    return out;
}

} // namespace

namespace {

bool WritePngOfType(const std::string& path, int width, int height, const std::uint8_t* bgrx,
                    int strideBytes, bool alpha) {
    const std::uint64_t channels = alpha ? 4 : 3;
    // Dividing the stride instead of multiplying the width avoids integer overflow. For width 100
    // a stride of 400 passes and 399 gives 99, which is refused.
    if (width <= 0 || height <= 0 || bgrx == nullptr || strideBytes / 4 < width) {
        return false;
    }
    // A chunk length is limited to 2^31 - 1; the stored blocks add 5 bytes per 65535.
    const std::uint64_t rawSize = (1 + channels * static_cast<std::uint64_t>(width)) * height;
    // The 6 bytes are the zlib header and the Adler-32 sum. A 100 x 100 RGB image has 30100 raw
    // bytes and needs 30111; at exact multiples of 65535 the estimate is one block header too
    // high.
    const std::uint64_t streamSize = 6 + rawSize + 5 * (rawSize / kMaxStoredBlock + 1);
    if (streamSize > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return false;
    }

    Bytes header;
    PutBe32(header, static_cast<std::uint32_t>(width));
    PutBe32(header, static_cast<std::uint32_t>(height));
    header.push_back(8); // bits per channel
    header.push_back(alpha ? 6 : 2); // colour type: RGBA or RGB
    header.push_back(0); // compression: deflate
    header.push_back(0); // filter method: adaptive
    header.push_back(0); // no interlace

    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes file(kSignature, kSignature + sizeof kSignature);
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", MakeZlibStream(MakeScanlines(width, height, bgrx, strideBytes, alpha)));
    PutChunk(file, "IEND", Bytes());

    return WriteFileBytes(path, file);
}

} // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* bgrx,
              int strideBytes) {
    return WritePngOfType(path, width, height, bgrx, strideBytes, false);
}

bool WritePngWithAlpha(const std::string& path, int width, int height, const std::uint8_t* bgra,
                       int strideBytes) {
    return WritePngOfType(path, width, height, bgra, strideBytes, true);
}
