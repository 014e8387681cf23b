// Alpha images: PNG files (known by their signature) and 32-bit BMPs whose
// "File" says alpha="1", premultiplied at load, blended over what lies under
// them at their own size, stretched and tiled, and hit where their alpha is
// not 0. A 32-bit BMP without the attribute draws as it always has.
#include "BitmapList.h"
#include "ErrorDetail.h"
#include "ImageBlt.h"
#include "ImageFile.h"
#include "ItemFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using test::WithAlpha;

constexpr COLORREF kBackground = RGB(10, 200, 90);
constexpr int kWidth = 6;
constexpr int kHeight = 2;

// Columns of alpha 0, 128 and 255 in two colours; rows alike, so a stretch
// across shows each column as a band.
DWORD Source(int x, int) {
    static const unsigned kAlpha[] = {0, 128, 255};
    return WithAlpha(x < 3 ? RGB(200, 100, 51) : RGB(40, 181, 255), kAlpha[x % 3]);
}

unsigned Channel(DWORD c, int shift) {
    return c >> shift & 0xFF;
}

unsigned Premultiplied(DWORD c, int shift) {
    return static_cast<unsigned>(std::lround(Channel(c, shift) * Channel(c, 24) / 255.0));
}

// Where the blend of the source pixel over the background may land: the
// premultiplied colour plus the background's share, give or take the
// rounding of the blend itself.
::testing::AssertionResult Blended(COLORREF drawn, DWORD source, COLORREF under) {
    const unsigned alpha = Channel(source, 24);
    for (int shift : {0, 8, 16}) {
        const double expected =
            Premultiplied(source, shift) + Channel(under, shift) * (255.0 - alpha) / 255.0;
        const bool exact = alpha == 0 || alpha == 255;
        if (std::fabs(Channel(drawn, shift) - expected) > (exact ? 0.0 : 1.0))
            return ::testing::AssertionFailure()
                   << "channel at bit " << shift << " is " << Channel(drawn, shift) << ", expected "
                   << expected << " (alpha " << alpha << ")";
    }
    return ::testing::AssertionSuccess();
}

enum class SheetKind { Bmp32, Png };

struct Sheet {
    const char* what;
    SheetKind kind;
    // The file's name: the PNG's says nothing of its format.
    const char* name;
};

const Sheet kSheets[] = {
    {"a 32-bit BMP with alpha='1'", SheetKind::Bmp32, "sheet32.bmp"},
    {"a PNG named .bmp", SheetKind::Png, "sheet.bmp"},
};

class AlphaImageTest : public testing::Test {
  protected:
    void SetUp() override { list.SetOwner(&owner); }

    std::string Write(const Sheet& sheet) const {
        const std::string path = dir / sheet.name;
        if (sheet.kind == SheetKind::Png)
            test::WritePng(path, kWidth, kHeight, Source);
        else
            test::WriteBmp32(path, kWidth, kHeight, Source);
        return path;
    }

    test::TempDir dir;
    test::HostWindow host{64, 64};
    qv::Window owner{host.Handle()};
    CDeferredDelete deferred;
    CSkinBitmapList list{deferred};
};

TEST_F(AlphaImageTest, PixelsArePremultipliedAtLoad) {
    for (const Sheet& sheet : kSheets) {
        qv::Image image;
        ASSERT_EQ(1, list.LoadBitmapFile(Write(sheet).c_str(), image, true)) << sheet.what;
        ASSERT_TRUE(image.HasAlpha()) << sheet.what;
        const qv::Dib32Pixels pixels = qv::PixelsOf(image.Handle());
        ASSERT_NE(nullptr, pixels.bits) << sheet.what;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const DWORD source = Source(x, y);
                const std::uint32_t bgra = pixels.Row(y)[x];
                EXPECT_EQ(Channel(source, 24), bgra >> 24) << sheet.what << " " << x;
                EXPECT_EQ(Premultiplied(source, 0), bgra >> 16 & 0xFF) << sheet.what << " " << x;
                EXPECT_EQ(Premultiplied(source, 8), bgra >> 8 & 0xFF) << sheet.what << " " << x;
                EXPECT_EQ(Premultiplied(source, 16), bgra & 0xFF) << sheet.what << " " << x;
            }
        }
    }
}

TEST_F(AlphaImageTest, CutsBlendOverTheDestinationAtOwnSizeStretchedAndTiled) {
    for (const Sheet& sheet : kSheets) {
        qv::Image source;
        ASSERT_EQ(1, list.LoadBitmapFile(Write(sheet).c_str(), source, true)) << sheet.what;
        ASSERT_EQ(1, list.AddImage("soft", source, RECT{0, 0, kWidth, kHeight})) << sheet.what;
        const qv::Image& image = *list.Lookup("soft");
        ASSERT_TRUE(image.HasAlpha()) << sheet.what;
        test::Dib dib(80, 40);
        dib.Fill(kBackground);
        // The key colour is not used for an alpha image.
        DrawImageInto(dib.DC(), image, RECT{5, 3, 5 + kWidth, 3 + kHeight}, true, RGB(200, 100, 51),
                      false);
        DrawImageInto(dib.DC(), image, RECT{20, 10, 20 + 5 * kWidth, 10 + 3 * kHeight}, false, 0,
                      true);
        const RECT tiled{0, 20, 15, 23};
        DrawImageInto(dib.DC(), image, tiled, false, 0, false);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                EXPECT_TRUE(Blended(dib.Pixel(5 + x, 3 + y), Source(x, y), kBackground))
                    << sheet.what << ", own size at " << x << "," << y;
        }
        // The middle of each five-pixel band holds the column's pixel alone.
        for (int x = 0; x < kWidth; ++x)
            EXPECT_TRUE(Blended(dib.Pixel(22 + 5 * x, 11), Source(x, 0), kBackground))
                << sheet.what << ", stretched, column " << x;
        for (int y = tiled.top; y < tiled.bottom; ++y) {
            for (int x = tiled.left; x < tiled.right; ++x)
                EXPECT_TRUE(Blended(dib.Pixel(x, y), Source(x % kWidth, 0), kBackground))
                    << sheet.what << ", tiled at " << x << "," << y;
        }
        EXPECT_EQ(kBackground, dib.Pixel(tiled.right, tiled.top)) << sheet.what;
        EXPECT_EQ(kBackground, dib.Pixel(tiled.left, tiled.bottom)) << sheet.what;
    }
}

TEST_F(AlphaImageTest, AtTwiceTheDpiWithoutAVariantEachPixelCoversFourAndKeepsItsAlpha) {
    qv::Image source;
    ASSERT_EQ(1, list.LoadBitmapFile(Write(kSheets[1]).c_str(), source, true));
    owner.SetDpi(192);
    ASSERT_EQ(1, list.AddImage("soft", source, RECT{0, 0, kWidth, kHeight}));
    const qv::Image& image = *list.Lookup("soft");
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(2 * kWidth, image.Size().cx);
    EXPECT_EQ(2 * kHeight, image.Size().cy);
    const qv::Dib32Pixels scaled = qv::PixelsOf(image.Handle());
    const qv::Dib32Pixels original = qv::PixelsOf(source.Handle());
    ASSERT_NE(nullptr, scaled.bits);
    for (int y = 0; y < 2 * kHeight; ++y) {
        for (int x = 0; x < 2 * kWidth; ++x)
            EXPECT_EQ(original.Row(y / 2)[x / 2], scaled.Row(y)[x]) << x << "," << y;
    }
    // At 1.5 times a pixel that straddles two source pixels averages them.
    owner.SetDpi(144);
    ASSERT_EQ(1, list.AddImage("soft", source, RECT{0, 0, kWidth, kHeight}));
    const qv::Dib32Pixels between = qv::PixelsOf(list.Lookup("soft")->Handle());
    ASSERT_NE(nullptr, between.bits);
    // Target pixel 1 covers the last third of source pixel 0 (alpha 0) and
    // the first third of pixel 1 (alpha 128); pixel 2 lies in pixel 1 alone.
    EXPECT_EQ(64u, between.Row(0)[1] >> 24);
    EXPECT_EQ(original.Row(0)[1], between.Row(0)[2]);
}

TEST_F(AlphaImageTest, A32BitBmpWithoutTheAttributeDrawsAsBefore) {
    const std::string path = dir / "junk.bmp";
    // Junk in the fourth byte, which old sheets may carry.
    test::WriteBmp32(path, 9, 5, [](int x, int y) {
        return WithAlpha(RGB(x * 25, y * 40, 90), (x * 37 + y) % 256);
    });
    qv::Image image;
    ASSERT_EQ(1, list.LoadBitmapFile(path.c_str(), image));
    EXPECT_FALSE(image.HasAlpha());
    ASSERT_EQ(1, list.AddImage("cut", image, RECT{1, 1, 8, 5}));
    test::Dib drawn(20, 10);
    test::Dib reference(20, 10);
    drawn.Fill(kBackground);
    reference.Fill(kBackground);
    DrawImageInto(drawn.DC(), *list.Lookup("cut"), RECT{2, 2, 9, 6}, false, 0, false);
    // What drawing such a file always gave: the file loaded as a
    // device-dependent bitmap and its rectangle copied.
    const qv::UniqueBitmap loaded(static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    const qv::UniqueDC dc(CreateCompatibleDC(nullptr));
    {
        const qv::SelectionScope select(dc.get(), loaded.get());
        BitBlt(reference.DC(), 2, 2, 7, 4, dc.get(), 1, 1, SRCCOPY);
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(reference.Pixel(x, y), drawn.Pixel(x, y)) << x << "," << y;
    }
}

TEST_F(AlphaImageTest, APngThatCannotBeDecodedReportsWhatAnUnreadableBmpReports) {
    const std::string png =
        dir.Write("broken.png", std::string("\x89PNG\r\n\x1A\n", 8) + "no chunks");
    const std::string bmp = dir.Write("broken.bmp", "BM and nothing more");
    const auto detailOf = [this](const std::string& path) {
        qv::Image image;
        g_strErrorDetail.clear();
        EXPECT_EQ(0, list.LoadBitmapFile(path.c_str(), image, true)) << path;
        EXPECT_FALSE(image.HasBitmap()) << path;
        std::string detail = g_strErrorDetail;
        const std::size_t at = detail.find(path);
        EXPECT_NE(std::string::npos, at) << detail;
        if (at != std::string::npos)
            detail.replace(at, path.size(), "<file>");
        return detail;
    };
    const std::string fromBmp = detailOf(bmp);
    EXPECT_FALSE(fromBmp.empty());
    EXPECT_EQ(fromBmp, detailOf(png));
}

using itemtest::ItemTest;

TEST_F(ItemTest, AnAlphaImageIsHitWhereItsAlphaIsNotZero) {
    test::WritePng(dir / "soft.png", kWidth, kHeight, Source);
    const std::string bitmaps = "<Bitmap><File src='soft.png'>"
                                "<Image Name='soft' left='0' top='0' width='6' height='2'/>"
                                "</File></Bitmap>";
    const std::string items =
        "<Item name='own'><Position left='10' top='10' width='6' height='2'/>"
        "<BGround bitmap='soft' transparent='C86433'/></Item>"
        "<Item name='stretched'><Position left='30' top='10' width='30' height='4'/>"
        "<BGround bitmap='soft' stretch='on'/></Item>"
        "<Item name='tiled'><Position left='70' top='10' width='15' height='4'/>"
        "<BGround bitmap='soft'/></Item>";
    const std::string path = dir.Write("skin.xml", test::LayoutSkin(items, bitmaps));
    ASSERT_EQ(1, test::LoadSkin(skin, host, path)) << g_strErrorDetail;
    test::Dib dib(500, 100);
    skin.Paint(dib.DC());
    struct Case {
        const char* item;
        POINT point;
        // The column of the image drawn at the point.
        int column;
    };
    const Case cases[] = {
        {"own", {10, 10}, 0},       {"own", {11, 11}, 1},       {"own", {12, 10}, 2},
        {"own", {13, 11}, 3},       {"stretched", {31, 12}, 0}, {"stretched", {37, 10}, 1},
        {"stretched", {58, 13}, 5}, {"stretched", {46, 11}, 3}, {"tiled", {76, 13}, 0},
        {"tiled", {83, 10}, 1},     {"tiled", {84, 12}, 2},
    };
    for (const Case& c : cases) {
        POINT p = c.point;
        const bool opaque = Channel(Source(c.column, 0), 24) != 0;
        EXPECT_EQ(opaque, Item(c.item).HitTest(p))
            << c.item << " " << c.point.x << "," << c.point.y;
        EXPECT_EQ(opaque ? c.point.x : -1, p.x) << c.item;
        // The hit test agrees with what was drawn there over the black.
        EXPECT_EQ(opaque, dib.Pixel(c.point.x, c.point.y) != itemtest::kBlack) << c.item;
    }
}

} // namespace
