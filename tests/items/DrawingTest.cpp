// Drawing of the image or the background colour: centring, tiling,
// stretching and the transparent colour.
#include "ItemFixture.h"

namespace {

using namespace itemtest;

TEST_F(ItemTest, CentringPlacesTheImageInItsRectangle) {
    // Every item lies at (10, 10), 50 x 40, and shows the 20 x 10 "coords".
    struct Probe {
        int x;
        int y;
        COLORREF expected;
    };
    struct Case {
        const char* attrs;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // Across only: columns 25..44, tiled down the whole height.
        {"align='center'",
         {{25, 10, Src(0, 0)},
          {44, 49, Src(19, 9)},
          {25, 20, Src(0, 0)},
          {24, 10, kBlack},
          {45, 10, kBlack}}},
        {"align='CENTER' valign='Center'",
         {{25, 25, Src(0, 0)},
          {44, 34, Src(19, 9)},
          {25, 24, kBlack},
          {25, 35, kBlack},
          {24, 25, kBlack}}},
        // valign counts only when align is given; without it the image is tiled from the top.
        {"valign='center'", {{10, 10, Src(0, 0)}, {30, 10, Src(0, 0)}, {10, 25, Src(0, 5)}}},
        // Any align makes valign count, but only "center" moves across.
        {"align='left' valign='center'",
         {{10, 25, Src(0, 0)}, {30, 25, Src(0, 0)}, {10, 24, kBlack}, {10, 35, kBlack}}},
    };
    for (const Case& c : cases) {
        Load(std::string("<Item name='a'><Position left='10' top='10' width='50' height='40' ") +
             c.attrs + "/><BGround bitmap='coords'/></Item>");
        test::Dib dib(500, 100);
        skin.Paint(dib.DC());
        for (const Probe& p : c.probes)
            EXPECT_EQ(p.expected, dib.Pixel(p.x, p.y)) << c.attrs << " at " << p.x << "," << p.y;
    }
}

TEST_F(ItemTest, ALargerRectangleIsTiledUnlessStretchIsOn) {
    struct Case {
        const char* stretch;
        bool stretched;
    };
    const Case cases[] = {
        {"", false}, {"stretch='on'", true}, {"stretch='ON'", true}, {"stretch='yes'", false}};
    for (const Case& c : cases) {
        Load(std::string("<Item name='a'><Position left='0' top='0' width='40' height='20'/>"
                         "<BGround bitmap='coords' ") +
             c.stretch + "/></Item>");
        test::Dib dib(500, 100);
        skin.Paint(dib.DC());
        EXPECT_EQ(c.stretched ? Src(10, 0) : Src(1, 0), dib.Pixel(21, 0)) << c.stretch;
        EXPECT_EQ(c.stretched ? Src(1, 6) : Src(3, 3), dib.Pixel(3, 13)) << c.stretch;
        EXPECT_EQ(Src(19, 9), dib.Pixel(39, 19)) << c.stretch;
    }
}

TEST_F(ItemTest, TilingDrawsTheVisibleTilesOnTheGridOfTheDeclaredRectangle) {
    // Far larger than the window, and reaching to the int limit: only the
    // tiles under the clip box are drawn, on the grid laid from the item's
    // own corner.
    Load("<Item name='huge'><Position left='-7' top='0' width='2147483000' height='1000'/>"
         "<BGround bitmap='coords'/></Item>");
    Item("huge").ResolveRect(0, 0);
    test::Dib dib(500, 100);
    dib.Fill(kGreen);
    const qv::UniqueRegion clip(CreateRectRgn(103, 5, 180, 60));
    SelectClipRgn(dib.DC(), clip.get());
    Item("huge").Draw(dib.DC());
    EXPECT_EQ(kGreen, dib.Pixel(102, 5));
    EXPECT_EQ(kGreen, dib.Pixel(103, 4));
    // x 103 is 110 pixels from the left edge at -7: column 10 of a tile.
    EXPECT_EQ(Src(10, 5), dib.Pixel(103, 5));
    EXPECT_EQ(Src(19, 9), dib.Pixel(112, 59));
    EXPECT_EQ(Src(0, 0), dib.Pixel(113, 10));
    EXPECT_EQ(Src(6, 9), dib.Pixel(179, 59));
    EXPECT_EQ(kGreen, dib.Pixel(180, 59));
}

TEST_F(ItemTest, TheTransparentColourLetsTheDestinationShowThrough) {
    Load("<Item name='under'><Position left='0' top='0' width='0' height='0'/>"
         "<BGround color='00FF00'/></Item>"
         "<Item name='same'><Position left='0' top='0' width='8' height='4'/>"
         "<BGround bitmap='keyed' transparent='FF00FF'/></Item>"
         "<Item name='stretched'><Position left='20' top='0' width='16' height='8'/>"
         "<BGround bitmap='keyed' transparent='FF00FF'/></Item>"
         "<Item name='opaque'><Position left='40' top='0' width='8' height='4'/>"
         "<BGround bitmap='keyed'/></Item>");
    test::Dib dib(500, 100);
    skin.Paint(dib.DC());
    struct Probe {
        int x;
        int y;
        COLORREF expected;
    };
    const Probe probes[] = {
        {1, 1, kGreen},  {3, 3, kGreen},   {4, 0, kOpaque},  {7, 3, kOpaque},
        {20, 0, kGreen}, {27, 7, kGreen},  {28, 0, kOpaque}, {35, 7, kOpaque},
        {41, 1, kKey},   {45, 1, kOpaque}, {36, 0, kGreen},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.expected, dib.Pixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(ItemTest, WithoutAnImageTheBackgroundColourIsFilled) {
    // Each item covers the green "under" item at (0, 0), 10 x 10.
    struct Case {
        const char* background;
        COLORREF expected;
    };
    const Case cases[] = {
        {"<BGround color='123456'/>", RGB(0x12, 0x34, 0x56)},
        {"<BGround bitmap='none' color='123456'/>", RGB(0x12, 0x34, 0x56)},
        {"<BGround bitmap='coords' color='123456'/>", Src(5, 5)},
        {"<BGround/>", kGreen},
        {"", kGreen},
    };
    for (const Case& c : cases) {
        Load(std::string("<Item name='under'><Position left='0' top='0' width='10' height='10'/>"
                         "<BGround color='00FF00'/></Item>"
                         "<Item name='a'><Position left='0' top='0' width='10' height='10'/>") +
             c.background + "</Item>");
        test::Dib dib(500, 100);
        skin.Paint(dib.DC());
        EXPECT_EQ(c.expected, dib.Pixel(5, 5)) << c.background;
        EXPECT_EQ(kBlack, dib.Pixel(10, 5)) << c.background;
    }
}

} // namespace
