// PNG files written through WIC and read back, pixel by pixel.
#include "TestSupport.h"
#include "WicImage.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace {

class WicImageTest : public testing::Test {
  protected:
    test::ComApartment m_com;
    test::TempDir m_dir;
};

// A pattern in which every pixel differs from its neighbours in each channel.
std::uint32_t Pattern(int x, int y) {
    // A step in x adds 37, 5 and 13 to the three channels and a step in y adds 11, 71 and 3, none
    // of them a multiple of 256, so shifted rows or columns show up. Pattern(1, 0) is 0x250514.
    return static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
           static_cast<std::uint32_t>((x * 5 + y * 71) & 0xFF) << 8 |
           static_cast<std::uint32_t>((x * 13 + y * 3 + 7) & 0xFF);
}

TEST_F(WicImageTest, WritesThePixelsOfPaddedRows) {
    // Odd sizes, rows padded past their pixels, the X byte set to show that it is dropped.
    for (const auto& [width, height, padding] : {std::tuple{1, 1, 0}, {7, 5, 12}, {301, 203, 4}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const int stride = width * 4 + padding;
        // The fill stays only in the padding, as the loops overwrite all pixel bytes. A writer
        // that ignored the stride would take 0xAB bytes for pixels from the second row on.
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * height, 0xAB);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t rgb = Pattern(x, y);
                std::uint8_t* p = rows.data() + y * stride + x * 4;
                // In memory a pixel is blue, green, red, X, the lowest byte of the number first.
                p[0] = static_cast<std::uint8_t>(rgb);
                p[1] = static_cast<std::uint8_t>(rgb >> 8);
                p[2] = static_cast<std::uint8_t>(rgb >> 16);
                p[3] = 0x5A;
            }
        }
        const std::string path = m_dir / "picture.png";
        ASSERT_TRUE(WritePng(path, width, height, rows.data(), stride));
        DecodedImage image;
        ASSERT_TRUE(ReadImage(path, image));
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        // Wrong pixels are counted, so that a broken picture gives one failure and not up to 301 *
        // 203 of them. The top byte must read back as 0xFF although 0x5A was handed in.
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                wrong +=
                    image.Rgb(x, y) != Pattern(x, y) || image.pixels[y * width + x] >> 24 != 0xFF;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(WicImageTest, ReadsBmpFilesToo) {
    const std::string path = m_dir / "sheet.bmp";
    test::WriteBmp(path, 3, 2, [](int x, int y) { return RGB(x * 80, y * 90, 200); });
    DecodedImage image;
    ASSERT_TRUE(ReadImage(path, image));
    ASSERT_EQ(image.width, 3);
    // At x 2 and y 1 the colour is red 160, green 90, blue 200, thus A0, 5A and C8. RGB() keeps
    // red in its lowest byte while the decoded value has it on top, so swapped channels would fail
    // here.
    EXPECT_EQ(image.Rgb(2, 1), 0xA05AC8u);
}

TEST_F(WicImageTest, RefusesBadArgumentsAndUnwritablePaths) {
    const std::vector<std::uint8_t> pixels(64, 0);
    const std::string path = m_dir / "bad.png";
    EXPECT_FALSE(WritePng(path, 0, 1, pixels.data(), 4));
    EXPECT_FALSE(WritePng(path, 1, 1, nullptr, 4));
    // Two pixels need 8 bytes, so a stride of 7 cannot hold the row.
    EXPECT_FALSE(WritePng(path, 2, 1, pixels.data(), 7));
    EXPECT_FALSE(WritePng(m_dir / "no such folder\\bad.png", 1, 1, pixels.data(), 4));
    DecodedImage image;
    EXPECT_FALSE(ReadImage(m_dir / "none.png", image));
}

} // namespace
