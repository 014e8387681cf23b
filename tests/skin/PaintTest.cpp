// Composing the items into the client area: order, visibility, the target DC,
// and the redraw of one item straight into the window.
#include "ErrorDetail.h"
#include "Quorva.h"
#include "Skin.h"
#include "SkinLoad.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The host window and the bitmaps are made with this one size, so pixel (x, y) of a bitmap stands
// for client pixel (x, y) and an item reaching the far edges ends at the bitmap's edges.
constexpr int kWidth = 60;
constexpr int kHeight = 40;

// A colour item; the rectangle as the "Position" attributes.
std::string ColorItem(const std::string& name, const std::string& color, int left, int top,
                      int width, int height, const std::string& extra = "") {
    // The extra text lands inside the Position tag, so show='false' is read there and not on the
    // Item. Nothing is escaped: a name or colour holding an apostrophe would end its attribute
    // early.
    return "<Item name='" + name + "'><Position left='" + std::to_string(left) + "' top='" +
           std::to_string(top) + "' width='" + std::to_string(width) + "' height='" +
           std::to_string(height) + "' " + extra + "/><BGround color='" + color + "'/></Item>";
}

// Members are destroyed in reverse order of declaration: the skin goes first, while its host
// window still exists, and the directory that held its files goes last. Keep the order when adding
// members.
class PaintTest : public testing::Test {
  protected:
    // Returns nothing because ASSERT_EQ can only be used in a void function. Each call writes the
    // same skin.xml again and loads it into the same CSkin object, and a failed load prints the
    // skin's own error text.
    void Load(const std::string& items) {
        const std::string path = dir.Write("skin.xml", test::LayoutSkin(items));
        ASSERT_EQ(1, test::LoadSkin(skin, host, path)) << g_strErrorDetail;
    }

    test::TempDir dir;
    test::HostWindow host{kWidth, kHeight};
    CSkin skin;
};

TEST_F(PaintTest, ASkinWithoutItemsPaintsTheClientAreaBlack) {
    Load("");
    test::Dib dib(kWidth, kHeight);
    // White beforehand makes the count meaningful: a pixel that Paint skipped would stay white and
    // be missing from the total, whatever a new bitmap holds.
    dib.Fill(kWhite);
    skin.Paint(dib.DC());
    int black = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            black += dib.Pixel(x, y) == kBlack;
    }
    EXPECT_EQ(kWidth * kHeight, black);
}

TEST_F(PaintTest, LaterItemsCoverEarlierOnes) {
    // Red takes columns 0 to 39 and rows 0 to 19, blue columns 20 to 59 and rows 10 to 29. They
    // share columns 20 to 39 of rows 10 to 19, where (30, 15) lies; (10, 5) is only red, (50, 25)
    // only blue, and (5, 30) is in neither.
    const std::string red = ColorItem("red", "FF0000", 0, 0, 40, 20);
    const std::string blue = ColorItem("blue", "0000FF", 20, 10, 40, 20);
    struct Case {
        std::string items;
        COLORREF overlap;
    };
    const Case cases[] = {{red + blue, kBlue}, {blue + red, kRed}};
    for (const Case& c : cases) {
        // Both orders go through one CSkin object, so the second load takes over a skin that
        // already holds the first layout.
        Load(c.items);
        test::Dib dib(kWidth, kHeight);
        skin.Paint(dib.DC());
        EXPECT_EQ(c.overlap, dib.Pixel(30, 15));
        EXPECT_EQ(kRed, dib.Pixel(10, 5));
        EXPECT_EQ(kBlue, dib.Pixel(50, 25));
        EXPECT_EQ(kBlack, dib.Pixel(5, 30));
    }
}

TEST_F(PaintTest, AnInvisibleItemIsLeftOutAndTheNextOneIsDrawn) {
    // A width and height of 0 reach to the far edges of the client area, so "back" and "hidden"
    // fill it. The hidden green one lies above the red: were it drawn, (0, 0) would be green.
    Load(ColorItem("back", "FF0000", 0, 0, 0, 0) +
         ColorItem("hidden", "00FF00", 0, 0, 0, 0, "show='false'") +
         ColorItem("front", "0000FF", 10, 10, 10, 10));
    test::Dib dib(kWidth, kHeight);
    skin.Paint(dib.DC());
    EXPECT_EQ(kRed, dib.Pixel(0, 0));
    EXPECT_EQ(kBlue, dib.Pixel(15, 15));

    // The states are swapped: red and blue go, green comes. Green at (15, 15), which was blue a
    // moment ago, shows that hiding "front" took effect as well.
    skin.SendCommand("back", "Show", 0, 0);
    skin.SendCommand("hidden", "Show", 1, 0);
    skin.SendCommand("front", "Show", 0, 0);
    skin.Paint(dib.DC());
    EXPECT_EQ(kGreen, dib.Pixel(0, 0));
    EXPECT_EQ(kGreen, dib.Pixel(15, 15));
}

// The paint leaves out items that later opaque backgrounds cover whole; the
// pixels are those of drawing every shown item in order.
TEST_F(PaintTest, ItemsCoveredWholeGiveThePixelsOfDrawingEveryItem) {
    // The colour changes with both x and y, so an image drawn shifted or with another tiling gives
    // different pixels. In the right half all but a disc of radius 3 around (15, 5) is the key
    // colour: (18, 5) gives 9, which is not above 9, and keeps its colour, while (19, 5) gives 16
    // and becomes key.
    test::WriteBmp(dir / "sheet.bmp", 20, 10, [](int x, int y) {
        return x >= 10 && (x - 15) * (x - 15) + (y - 5) * (y - 5) > 9 ? RGB(255, 0, 255)
                                                                      : RGB(x * 12, y * 25, 90);
    });
    const std::string images = "<Bitmap><File src='sheet.bmp'><Image Name='plain' left='0' "
                               "top='0' width='10' height='10'/><Image Name='keyed' left='10' "
                               "top='0' width='10' height='10'/></File></Bitmap>";
    const auto item = [](const std::string& name, const std::string& type, const char* rect,
                         const std::string& background) {
        return "<Item name='" + name + "' type='" + type + "'><Position " + rect + "/>" +
               background + "</Item>";
    };
    const char* full = "left='0' top='0' width='0' height='0'";
    // Two items lie beneath in each case: a keyed border across the client area, and an image over
    // columns 5 to 34 and rows 5 to 24. What shows of them depends on the item put on top.
    const std::string under = item("under", "border", full,
                                   "<BGround bitmap='keyed' "
                                   "transparent='FF00FF'/>") +
                              item("tiles", "bitmap", "left='5' top='5' width='30' height='20'",
                                   "<BGround bitmap='plain'/>");
    struct Case {
        const char* what;
        std::string over;
    };
    // The cases mix covers that hide everything beneath with ones that must not count as covers:
    // key pixels, a hidden item, an image smaller than its rectangle, or a width of -1, which
    // stops one pixel short of the right edge and leaves column 59 open.
    const Case cases[] = {
        {"under a stretched image",
         item("over", "bitmap", full, "<BGround bitmap='plain' stretch='on'/>")},
        {"under a tiled image", item("over", "bitmap", full, "<BGround bitmap='plain'/>")},
        {"under a colour", item("over", "bitmap", full, "<BGround color='102030'/>")},
        {"under a keyed image", item("over", "bitmap", full,
                                     "<BGround bitmap='keyed' stretch='on' "
                                     "transparent='FF00FF'/>")},
        {"under a colour that leaves a strip",
         item("over", "bitmap", "left='0' top='0' width='-1' height='0'",
              "<BGround color='102030'/>")},
        {"under a hidden colour",
         item("over", "bitmap", "left='0' top='0' width='0' height='0' show='false'",
              "<BGround color='102030'/>")},
        {"under an image at its own size in the middle",
         item("over", "bitmap", "left='0' top='0' width='0' height='0' align='center'",
              "<BGround bitmap='plain'/>")},
        {"under a button", item("over", "button", full,
                                "<BGround bitmap='plain' "
                                "stretch='on'/>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Write("covered.xml", "<Quorva>" + images + "<Layout>" + under +
                                                              c.over + "</Layout></Quorva>");
        ASSERT_EQ(1, test::LoadSkin(skin, host, path)) << g_strErrorDetail;
        test::Dib painted(kWidth, kHeight);
        skin.Paint(painted.DC());
        test::Dib reference(kWidth, kHeight);
        // Paint starts from black by itself, but the loop below calls Draw directly, so the
        // reference needs the same black ground first.
        reference.Fill(kBlack);
        // Index order is drawing order, back to front. Visibility has to be tested here because
        // the loop goes around Paint and draws each shown item, covered or not.
        for (int i = 0; i < skin.Items().GetCount(); ++i) {
            CSkinItem* each = skin.Items().GetAt(i);
            if (each->IsVisible())
                each->Draw(reference.DC());
        }
        // ASSERT_EQ stops at the first differing pixel and names its place, where EXPECT_EQ could
        // report up to 2400 of them for one case.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(reference.Pixel(x, y), painted.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(PaintTest, PaintMessagePaintsIntoTheHostsDC) {
    Load(ColorItem("a", "00FF00", 10, 10, 20, 10));
    test::Dib dib(kWidth, kHeight);
    dib.Fill(kWhite);
    // The host passes its DC through a pointer in wParam. Both DC fields name the bitmap, so the
    // result can be read from it without looking at the window.
    QuorvaHostDC hostDC{nullptr, dib.DC(), dib.DC(), FALSE};
    LRESULT result = 0;
    EXPECT_EQ(0, skin.OnMessage(WM_PAINT, reinterpret_cast<WPARAM>(&hostDC), 0, &result));
    EXPECT_EQ(kGreen, dib.Pixel(10, 10));
    // The item spans columns 10 to 29 and rows 10 to 19: (29, 19) is its last pixel and (30, 19)
    // the first one past it.
    EXPECT_EQ(kGreen, dib.Pixel(29, 19));
    EXPECT_EQ(kBlack, dib.Pixel(30, 19));
    EXPECT_EQ(kBlack, dib.Pixel(kWidth - 1, kHeight - 1));
}

// The window's own pixels, as its DC reads back.
COLORREF WindowPixel(HWND window, int x, int y) {
    // A bitmap of one pixel is enough: the window's pixel (x, y) is copied to (0, 0) and read
    // there.
    test::Dib dib(1, 1);
    HDC dc = GetDC(window);
    BitBlt(dib.DC(), 0, 0, 1, 1, dc, x, y, SRCCOPY);
    ReleaseDC(window, dc);
    return dib.Pixel(0, 0);
}

// Paints over the window without the skin knowing, so a pixel that is still this colour later was
// not touched by the skin.
void FillWindow(HWND window, COLORREF color) {
    HDC dc = GetDC(window);
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

class WindowPaintTest : public PaintTest {
  protected:
    void SetUp() override {
        // On top and away from the corner where other test windows appear, so
        // that nothing covers the pixels read back.
        SetWindowPos(host.Handle(), HWND_TOPMOST, 700, 500, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Messages raised by showing the window run before the white fill, so none of them can
        // paint over it afterwards.
        test::PumpMessages();
        FillWindow(host.Handle(), kWhite);
        // A fatal failure in SetUp keeps the test body from running, so a display that cannot be
        // read back gives this one message instead of a row of wrong pixels.
        ASSERT_EQ(kWhite, WindowPixel(host.Handle(), 0, 0)) << "the window DC cannot be read back";
    }
};

TEST_F(WindowPaintTest, PaintWithoutAHostDCDrawsIntoTheWindow) {
    Load(ColorItem("a", "00FF00", 10, 10, 20, 10));
    LRESULT result = 0;
    EXPECT_EQ(0, skin.OnMessage(WM_PAINT, 0, 0, &result));
    EXPECT_EQ(kGreen, WindowPixel(host.Handle(), 10, 10));
    EXPECT_EQ(kBlack, WindowPixel(host.Handle(), 30, 10));
}

TEST_F(WindowPaintTest, ShowingAnItemRedrawsItAtOnceOverTheLastComposition) {
    Load(ColorItem("back", "FF0000", 0, 0, 0, 0) +
         ColorItem("over", "0000FF", 10, 10, 20, 10, "show='false'"));
    // A null DC sends the composition to the window. "over" is still hidden, so its place shows
    // the red item.
    skin.Paint(nullptr);
    ASSERT_EQ(kRed, WindowPixel(host.Handle(), 15, 15));

    // Only the item's rectangle is copied: the rest of the window keeps what
    // was drawn there since.
    FillWindow(host.Handle(), kWhite);
    // The probes sit on both sides of the edges: (10, 10) and (29, 19) are the item's first and
    // last pixels, while columns 9 and 30 lie just outside and must keep the white.
    EXPECT_EQ(0, skin.SendCommand("over", "Show", 1, 0));
    EXPECT_EQ(kBlue, WindowPixel(host.Handle(), 10, 10));
    EXPECT_EQ(kBlue, WindowPixel(host.Handle(), 29, 19));
    EXPECT_EQ(kWhite, WindowPixel(host.Handle(), 30, 15));
    EXPECT_EQ(kWhite, WindowPixel(host.Handle(), 9, 15));

    // Hiding erases nothing; the next full paint leaves the item out.
    EXPECT_EQ(0, skin.SendCommand("over", "Show", 0, 0));
    EXPECT_EQ(kBlue, WindowPixel(host.Handle(), 15, 15));
    skin.Paint(nullptr);
    EXPECT_EQ(kRed, WindowPixel(host.Handle(), 15, 15));
}

} // namespace
