// Named images cut out of BMP files.
#include "BitmapList.h"
#include "ErrorDetail.h"
#include "Skin.h"
#include "SkinLoad.h"
#include "TestSupport.h"
#include "XmlNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Source pixels tell where they came from: red = x, green = y.
COLORREF Coordinates(int x, int y) {
    // Coordinates up to 99 fit in a colour byte, so each pixel of the 100 by 100 source has a
    // colour of its own.
    return RGB(x, y, 7);
}

// Through the image's own draw DC, where the library keeps it selected.
COLORREF PixelOf(const qv::Image& image, int x, int y) {
    // The selection must outlive the GetPixel call, since the DC is taken from it.
    const qv::ImageSelection selection(image);
    return GetPixel(selection.DC(), x, y);
}

class BitmapListTest : public testing::Test {
  protected:
    void SetUp() override {
        source = dir / "source.bmp";
        test::WriteBmp(source, 100, 100, Coordinates);
        // Without an owner AddImage refuses to make images, as NoImageWithoutALiveOwner shows.
        list.SetOwner(&owner);
    }

    // The order of these members matters: owner is built from host and list from deferred, and
    // destruction runs the other way round.
    test::TempDir dir;
    std::string source;
    test::HostWindow host{64, 64};
    qv::Window owner{host.Handle()};
    CDeferredDelete deferred;
    CSkinBitmapList list{deferred};
};

TEST_F(BitmapListTest, RectanglesAreNormalisedAgainstTheSource) {
    qv::Image image;
    ASSERT_EQ(1, list.LoadBitmapFile(source.c_str(), image));
    struct Case {
        RECT in;
        bool usable;
        RECT out;
    };
    // Only the size is limited, not the position: a result may end outside the 100 by 100 source,
    // as the bottom of 120 and the right of 105 show. In the third row a width of 10 at left -30
    // becomes 70 to 100, not 70 to 80. The last row is refused, yet its bottom has already been
    // changed from 0 to 100, so a caller must not rely on the rectangle being untouched after a
    // false result.
    const Case cases[] = {
        {{0, 0, 0, 0}, true, {0, 0, 100, 100}},        // no size: the whole source
        {{-10, 0, 0, 100}, true, {90, 0, 100, 100}},   // left counts from the right edge
        {{-30, 0, -20, 100}, true, {70, 0, 100, 100}}, // right was left + width before left moved
        {{0, 20, 0, 20}, true, {0, 20, 100, 120}},     // the bottom moves down by the height
        {{5, 0, 155, 100}, true, {5, 0, 105, 100}},    // too wide: cut back to the width from left
        {{0, 10, 50, 160}, true, {0, 10, 50, 110}},    // too high: cut back from top
        {{100, 0, 100, 0}, false, {100, 0, 100, 100}}, // left at the right edge, no size
    };
    for (const Case& c : cases) {
        RECT r = c.in;
        EXPECT_EQ(c.usable, NormalizeImageRect(&image, r)) << c.in.left << "," << c.in.top;
        EXPECT_TRUE(EqualRect(&r, &c.out))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    // The rectangle itself is usable, so the refusals below come from the image alone: first none
    // at all, then one that holds no bitmap.
    RECT any{0, 0, 1, 1};
    EXPECT_FALSE(NormalizeImageRect(nullptr, any));
    qv::Image empty;
    EXPECT_FALSE(NormalizeImageRect(&empty, any));
}

// Opposite corners are compared, so a shift or a size that is off by one shows up. For "inner",
// columns 30 to 49 and rows 40 to 44 give 20 by 5, and its last pixel (19, 4) comes from (49, 44).
TEST_F(BitmapListTest, ImagesAreCopiesOfTheirRectangles) {
    qv::Image image;
    ASSERT_EQ(1, list.LoadBitmapFile(source.c_str(), image));
    ASSERT_EQ(1, list.AddImage("right", image, RECT{-10, 0, 0, 100}));
    ASSERT_EQ(1, list.AddImage("inner", image, RECT{30, 40, 50, 45}));
    const qv::Image* right = list.Lookup("right");
    ASSERT_NE(nullptr, right);
    EXPECT_EQ(10, right->Size().cx);
    EXPECT_EQ(100, right->Size().cy);
    EXPECT_EQ(Coordinates(90, 0), PixelOf(*right, 0, 0));
    EXPECT_EQ(Coordinates(99, 99), PixelOf(*right, 9, 99));

    const qv::Image* inner = list.Lookup("inner");
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(20, inner->Size().cx);
    EXPECT_EQ(5, inner->Size().cy);
    EXPECT_EQ(Coordinates(30, 40), PixelOf(*inner, 0, 0));
    EXPECT_EQ(Coordinates(49, 44), PixelOf(*inner, 19, 4));
}

// Case matters in the value of the name, not in the attribute's own spelling: both Name and name
// are read. The element's tag plays no part. Of the four elements, the third replaces the first
// under "Knob" and the one without a name is dropped, which leaves two images.
TEST_F(BitmapListTest, NamesAreCaseSensitiveAndTheLastDefinitionWins) {
    XmlNode file;
    XmlParseInfo info;
    file.Parse("<File><a Name='Knob' left='10' top='0' width='5' height='5'/>"
               "<b name='knob' left='20' top='0' width='5' height='5'/>"
               "<c Name='Knob' left='40' top='0' width='5' height='5'/>"
               "<unnamed left='60' top='0' width='5' height='5'/></File>",
               info);
    ASSERT_EQ(1, list.LoadFileElement(source.c_str(), file));
    EXPECT_EQ(2u, list.Count());
    ASSERT_NE(nullptr, list.Lookup("Knob"));
    // Red 40 is the left of the third element; the first would have given 10.
    EXPECT_EQ(Coordinates(40, 0), PixelOf(*list.Lookup("Knob"), 0, 0));
    ASSERT_NE(nullptr, list.Lookup("knob"));
    EXPECT_EQ(Coordinates(20, 0), PixelOf(*list.Lookup("knob"), 0, 0));
    EXPECT_EQ(nullptr, list.Lookup("KNOB"));
}

// With the source 100 wide, left 100 and left 120 leave no column to copy. Such an entry is
// skipped and the element still loads with 1.
TEST_F(BitmapListTest, RectanglesBeyondTheRightEdgeMakeNoImage) {
    XmlNode file;
    XmlParseInfo info;
    file.Parse("<File><a Name='edge' left='100' top='0'/><b Name='past' left='120' top='0'/>"
               "</File>",
               info);
    ASSERT_EQ(1, list.LoadFileElement(source.c_str(), file));
    EXPECT_EQ(nullptr, list.Lookup("edge"));
    EXPECT_EQ(nullptr, list.Lookup("past"));
}

// A file that is absent and a file that is no bitmap give different messages, and each quotes the
// path that was passed in.
TEST_F(BitmapListTest, BmpFailuresNameTheFile) {
    qv::Image image;
    const std::string missing = dir / "missing.bmp";
    EXPECT_EQ(0, list.LoadBitmapFile(missing.c_str(), image));
    EXPECT_EQ(test::Ansi("비트맵 '") + missing + test::Ansi("'가 존재하지 않습니다."),
              g_strErrorDetail);

    const std::string notBmp = dir.Write("text.bmp", "not a bitmap at all");
    EXPECT_EQ(0, list.LoadBitmapFile(notBmp.c_str(), image));
    EXPECT_EQ(test::Ansi("비트맵 '") + notBmp + test::Ansi("'를 읽을 수 없습니다."),
              g_strErrorDetail);
}

TEST_F(BitmapListTest, NoImageWithoutALiveOwner) {
    qv::Image image;
    ASSERT_EQ(1, list.LoadBitmapFile(source.c_str(), image));
    // It shares deferred with the fixture's list but never gets SetOwner. The image and the
    // rectangle are valid, so the owner is the only thing lacking.
    CSkinBitmapList orphan{deferred};
    EXPECT_EQ(0, orphan.AddImage("x", image, RECT{0, 0, 1, 1}));
    EXPECT_EQ(nullptr, orphan.Lookup("x"));
}

// The skin's Bitmap elements.
class SkinBitmapsTest : public testing::Test {
  protected:
    // One solid colour for each file, so a painted pixel tells which image was used.
    void SetUp() override {
        test::WriteBmp(dir / "red.bmp", 8, 8, [](int, int) { return RGB(255, 0, 0); });
        test::WriteBmp(dir / "green.bmp", 8, 8, [](int, int) { return RGB(0, 255, 0); });
    }
    // Each call overwrites skin.xml and loads it into the same skin object, so a second call in a
    // test acts as a reload.
    int Load(const std::string& text) {
        return test::LoadSkin(skin, host, dir.Write("skin.xml", text));
    }

    test::TempDir dir;
    test::HostWindow host{16, 16};
    CSkin skin;
};

// The last element replaces the earlier one as a whole; the two are not merged.
TEST_F(SkinBitmapsTest, OnlyTheLastBitmapElementCounts) {
    ASSERT_EQ(1, Load("<Quorva><Bitmap><File src='red.bmp'><i Name='red'/></File></Bitmap>"
                      "<Bitmap><File src='green.bmp'><i Name='green'/></File></Bitmap></Quorva>"));
    EXPECT_EQ(nullptr, skin.Bitmaps().Lookup("red"));
    EXPECT_NE(nullptr, skin.Bitmaps().Lookup("green"));
}

TEST_F(SkinBitmapsTest, ABitmapElementAfterTheLayoutsServesThemToo) {
    ASSERT_EQ(1, Load("<Quorva><Layout><Item name='fill'><Position left='0' top='0' width='0' "
                      "height='0'/><BGround bitmap='green' stretch='on'/></Item></Layout>"
                      "<Bitmap><File src='green.bmp'><i Name='green'/></File></Bitmap></Quorva>"));
    test::Dib dib(16, 16);
    skin.Paint(dib.DC());
    // The image is 8 by 8, so green at (15, 15) proves both that the later definition was found
    // and that it was stretched over the whole 16 by 16 area.
    EXPECT_EQ(RGB(0, 255, 0), dib.Pixel(15, 15));
}

// Neither a missing file nor a File without src fails the load, and the files after them are still
// read. The error detail keeps the name as src gives it, and the element without src, which comes
// later, does not replace that text.
TEST_F(SkinBitmapsTest, AMissingBmpLeavesTheOtherFilesImages) {
    ASSERT_EQ(1, Load("<Quorva><Bitmap><File src='red.bmp'><i Name='red'/></File>"
                      "<File src='gone.bmp'><i Name='gone'/></File><File><i Name='nosrc'/></File>"
                      "<File src='green.bmp'><i Name='green'/></File></Bitmap></Quorva>"));
    EXPECT_NE(nullptr, skin.Bitmaps().Lookup("red"));
    EXPECT_NE(nullptr, skin.Bitmaps().Lookup("green"));
    EXPECT_EQ(nullptr, skin.Bitmaps().Lookup("gone"));
    EXPECT_EQ(test::Ansi("비트맵 'gone.bmp'가 존재하지 않습니다."), g_strErrorDetail);
}

// Images outlive a successful reload that defines none, but a load that fails on a wrong root
// element drops them.
TEST_F(SkinBitmapsTest, AReloadWithoutBitmapElementKeepsTheImages) {
    ASSERT_EQ(1, Load("<Quorva><Bitmap><File src='red.bmp'><i Name='red'/></File></Bitmap>"
                      "</Quorva>"));
    ASSERT_EQ(1, Load("<Quorva><Layout/></Quorva>"));
    EXPECT_NE(nullptr, skin.Bitmaps().Lookup("red"));
    ASSERT_EQ(0, Load("<NotQuorva/>"));
    EXPECT_EQ(nullptr, skin.Bitmaps().Lookup("red"));
}

} // namespace
