// The cursor encoder: the directory entry and where each pixel lands in the
// two masks (rows bottom-up, the leftmost pixel in the high bit).
#include "CurWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at) | b.at(at + 1) << 8);
}

std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

constexpr std::size_t kImage = 22;
constexpr std::size_t kXorMask = kImage + 40 + 8;
constexpr std::size_t kAndMask = kXorMask + 128;

// The bit of pixel (x, y) in the mask that starts at offset.
bool Bit(const Bytes& b, std::size_t mask, int x, int y) {
    const std::size_t row = static_cast<std::size_t>(31 - y);
    return (b.at(mask + row * 4 + static_cast<std::size_t>(x / 8)) & (0x80 >> (x % 8))) != 0;
}

TEST(CurWriterTest, HeaderAndMasks) {
    const Bytes b = EncodeCursor(7, 9, [](int x, int y) {
        if (x == 1 && y == 2)
            return CursorPixel::White;
        if (x == 30 && y == 0)
            return CursorPixel::Black;
        return CursorPixel::Transparent;
    });
    ASSERT_EQ(kAndMask + 128, b.size());
    EXPECT_EQ(0u, Le16(b, 0));
    EXPECT_EQ(2u, Le16(b, 2)); // a cursor
    EXPECT_EQ(1u, Le16(b, 4)); // one image
    EXPECT_EQ(32u, b[6]);
    EXPECT_EQ(32u, b[7]);
    EXPECT_EQ(7u, Le16(b, 10)); // hot spot
    EXPECT_EQ(9u, Le16(b, 12));
    EXPECT_EQ(b.size() - kImage, Le32(b, 14));
    EXPECT_EQ(kImage, Le32(b, 18));
    EXPECT_EQ(40u, Le32(b, kImage));
    EXPECT_EQ(32u, Le32(b, kImage + 4));
    EXPECT_EQ(64u, Le32(b, kImage + 8)); // both masks
    EXPECT_EQ(1u, Le16(b, kImage + 14)); // one bit per pixel
    EXPECT_EQ(0xFFFFFFu, Le32(b, kImage + 44));

    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool white = x == 1 && y == 2;
            const bool black = x == 30 && y == 0;
            EXPECT_EQ(white, Bit(b, kXorMask, x, y)) << x << "," << y;
            EXPECT_EQ(!white && !black, Bit(b, kAndMask, x, y)) << x << "," << y;
        }
    }
}

} // namespace
