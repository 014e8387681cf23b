// Scaling to the DPI for skins whose root says scale="auto": WM_DPICHANGED
// with 144 and 192 DPI scales every edge of the item rectangles, the frame's
// areas and minimum size, fonts and List lines, hit tests and the window
// shape, cuts images from the 200 % sheet when the File names one, and moves
// the window to the suggested rectangle. A skin without the attribute keeps
// its 96-DPI pixels.
#include "ErrorDetail.h"
#include "Handles.h"
#include "Skin.h"
#include "SkinLoad.h"
#include "TestSupport.h"
#include "TextProbe.h"
#include "ToolTip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::Arg;
using test::Describe;

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The 1x sheet: a red 10 x 10 square, and beside it a 10 x 10 mask whose left
// half is the key colour. The 2x sheet holds the same in green.
void WriteSheets(const test::TempDir& dir) {
    test::WriteBmp(dir / "sheet.bmp", 20, 10, [](int x, int) {
        return x < 10 ? kRed : x < 15 ? kKey : kWhite;
    });
    // Green instead of red tells which sheet an image was cut from. Each coordinate is doubled:
    // the mask starts at column 20 and its key half ends before column 30.
    test::WriteBmp(dir / "sheet200.bmp", 40, 20, [](int x, int) {
        return x < 20 ? kGreen : x < 30 ? kKey : kWhite;
    });
}

// Both arguments are pasted directly behind a tag name or an attribute, so a non-empty one must
// begin with a space. "a" ends at column 33, where "b" begins, which lets a test see a gap or
// overlap after rounding. "keyed" and "hole" use the same mask, but only "hole" is a border and
// cuts the window; "shape" fills the client area in black so that the rest of the window stays.
std::string SkinText(const std::string& root, const std::string& variants) {
    return "<Quorva" + root + "><Bitmap><File src='sheet.bmp'" + variants +
           "><Image Name='square' left='0' top='0' width='10' height='10'/>"
           "<Image Name='mask' left='10' top='0' width='10' height='10'/></File></Bitmap>"
           "<Layout>"
           "<Item name='shape' type='border'><Position left='0' top='0' width='0' height='0'/>"
           "<BGround color='000000'/></Item>"
           "<Item name='a' tooltip='tip'><Position left='11' top='57' width='22' height='10'/>"
           "</Item>"
           "<Item name='b'><Position left='33' top='57' width='7' height='10'/></Item>"
           "<Item name='anchored'><Position left='-30' top='-20' width='20' height='10'/></Item>"
           "<Item name='square'><Position left='100' top='0' width='10' height='10'/>"
           "<BGround bitmap='square'/></Item>"
           "<Item name='keyed'><Position left='120' top='0' width='10' height='10'/>"
           "<BGround bitmap='mask' transparent='FF00FF'/></Item>"
           "<Item name='hole' type='border'><Position left='140' top='0' width='10' height='10'/>"
           "<BGround bitmap='mask' transparent='FF00FF'/></Item>"
           "<Item name='frame' type='frame'><Position left='0' top='0' width='0' height='0'/>"
           "<titlebar left='0' top='0' width='0' height='20'/>"
           "<resize left='-6' top='-6' width='6' height='6'/>"
           "<minsize left='0' top='0' width='150' height='90'/></Item>"
           "<Item name='text' type='static'><Position left='10' top='80' width='180' height='30'/>"
           "<Font Face='Tahoma' Size='12' Color='FFFFFF'/></Item>"
           "<Item name='list' type='List'><Position left='200' top='20' width='80' height='100'/>"
           "<Font Face='Tahoma' Size='12'/></Item>"
           "</Layout></Quorva>";
}

constexpr int kClientWidth = 300;
constexpr int kClientHeight = 200;

class ScaleTest : public testing::Test {
  protected:
    void SetUp() override { WriteSheets(dir); }
    // Destroys the skin before the members go, while the host window is still there.
    void TearDown() override { skin.Destroy(); }

    // The WM_SIZE after loading gives the skin its 300 x 200 client size, which rectangles
    // measured from the far edges depend on.
    void Load(const std::string& root, const std::string& variants = "") {
        const std::string path = dir.Write("skin.xml", SkinText(root, variants));
        ASSERT_EQ(1, test::LoadSkin(skin, host, path)) << g_strErrorDetail;
        LRESULT result = 0;
        skin.OnMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(kClientWidth, kClientHeight), &result);
    }

    // WM_DPICHANGED as the system sends it: the DPI in both halves of wParam
    // and the suggested window rectangle, the window's scaled, in lParam.
    int ChangeDpi(int dpi, RECT* suggested = nullptr) {
        // The top-left corner stays and the size is always scaled from the 96-DPI constants, not
        // from the present window. Going to 144 and then 192 therefore suggests 450 x 300 and then
        // 600 x 400, without compounding. The rectangle is handed to the caller before the message
        // is sent, since handling it may move the window.
        RECT window{};
        GetWindowRect(host.Handle(), &window);
        RECT target{window.left, window.top, window.left + MulDiv(kClientWidth, dpi, 96),
                    window.top + MulDiv(kClientHeight, dpi, 96)};
        if (suggested != nullptr)
            *suggested = target;
        LRESULT result = -1;
        return skin.OnMessage(WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                              reinterpret_cast<LPARAM>(&target), &result);
    }

    // Uses EXPECT_EQ because a function that returns a value cannot use ASSERT_EQ. If the command
    // fails, the test is marked failed and whatever is in the rectangle, zeros at the start, is
    // returned.
    RECT ItemRect(const char* name) {
        RECT r{};
        EXPECT_EQ(1, skin.SendCommand(name, "GetRect", Arg(&r), 0)) << name;
        return r;
    }

    test::TempDir dir;
    test::HostWindow host{kClientWidth, kClientHeight};
    CSkin skin;
};

// Scales edges, not sizes, so that neighbours keep a common edge. For "b", 33 to 40 becomes 50 to
// 60 at 144 DPI, 10 pixels wide; scaling its width of 7 would give 11 and move its right edge to
// 61.
RECT Scaled(const RECT& r, int dpi) {
    return RECT{MulDiv(r.left, dpi, 96), MulDiv(r.top, dpi, 96), MulDiv(r.right, dpi, 96),
                MulDiv(r.bottom, dpi, 96)};
}

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

TEST_F(ScaleTest, ASkinWithoutTheAttributeIgnoresADpiChange) {
    Load("");
    RECT before{};
    GetWindowRect(host.Handle(), &before);
    // A return of 0 means the skin left the message alone: the suggested rectangle is not taken
    // and the item and minimum size keep their 96-DPI numbers.
    EXPECT_EQ(0, ChangeDpi(144));
    RECT after{};
    GetWindowRect(host.Handle(), &after);
    EXPECT_TRUE(Same(before, after)) << Describe(after);
    EXPECT_TRUE(Same(RECT{11, 57, 33, 67}, ItemRect("a"))) << Describe(ItemRect("a"));
    SIZE minimum{};
    ASSERT_EQ(1, skin.SendCommand("frame", "GetMinSize", Arg(&minimum), 0));
    EXPECT_EQ(150, minimum.cx);
}

TEST_F(ScaleTest, EveryEdgeIsScaledAndTheWindowTakesTheSuggestedRectangle) {
    Load(" scale='auto'");
    // The values of a 96-DPI display, as they were.
    EXPECT_TRUE(Same(RECT{11, 57, 33, 67}, ItemRect("a")));
    // The second round starts from an already scaled skin, so it catches scaling of scaled values:
    // 11 is 17 at 144 DPI, and 17 taken on to 192 would be 23, where 11 doubled is 22.
    for (int dpi : {144, 192}) {
        RECT suggested{};
        EXPECT_EQ(1, ChangeDpi(dpi, &suggested)) << dpi;
        RECT window{};
        GetWindowRect(host.Handle(), &window);
        EXPECT_TRUE(Same(suggested, window)) << dpi << ": " << Describe(window);
        RECT client{};
        GetClientRect(host.Handle(), &client);
        EXPECT_TRUE(Same(Scaled(RECT{11, 57, 33, 67}, dpi), ItemRect("a")))
            << dpi << ": " << Describe(ItemRect("a"));
        EXPECT_EQ(ItemRect("a").right, ItemRect("b").left) << dpi << ": neighbours still meet";
        // Placed from the far edges by scaled distances.
        const RECT anchored = ItemRect("anchored");
        // A left of -30 with a width of 20 ends 10 pixels before the right edge. At 144 DPI these
        // distances are 45 and 15, measured from the client area as it is after the move.
        EXPECT_EQ(client.right - MulDiv(30, dpi, 96), anchored.left) << dpi;
        EXPECT_EQ(client.bottom - MulDiv(20, dpi, 96), anchored.top) << dpi;
        EXPECT_EQ(client.right - MulDiv(10, dpi, 96), anchored.right) << dpi;
    }
    // A rectangle at 144 DPI, edge by edge: 11 becomes 16.5, rounded to 17.
    ChangeDpi(144);
    EXPECT_TRUE(Same(RECT{17, 86, 50, 101}, ItemRect("a"))) << Describe(ItemRect("a"));
    // At 96 DPI the factor is 1, so the skin's own numbers must come back exactly after the two
    // larger scales.
    ChangeDpi(96);
    EXPECT_TRUE(Same(RECT{11, 57, 33, 67}, ItemRect("a"))) << Describe(ItemRect("a"));
}

TEST_F(ScaleTest, TheFrameAnswersInScaledPixels) {
    Load(" scale='auto'");
    ChangeDpi(144);
    RECT client{};
    GetClientRect(host.Handle(), &client);
    SIZE minimum{};
    ASSERT_EQ(1, skin.SendCommand("frame", "GetMinSize", Arg(&minimum), 0));
    // The minimum of 150 x 90 becomes 225 x 135 at 144 DPI; the title bar below becomes 30 high
    // and its width of 0 still means up to the right edge.
    EXPECT_EQ(MulDiv(150, 144, 96), minimum.cx);
    EXPECT_EQ(MulDiv(90, 144, 96), minimum.cy);
    RECT title{};
    ASSERT_EQ(1, skin.SendCommand("frame", "GetTitleBarRect", Arg(&title), 0));
    EXPECT_TRUE(Same(RECT{0, 0, client.right, MulDiv(20, 144, 96)}, title)) << Describe(title);
    const int reach = MulDiv(6, 144, 96);
    struct Case {
        POINT point;
        int inside;
    };
    // The 6-pixel resize corner reaches 9 pixels at 144 DPI. The two points are neighbours on the
    // last row: the ninth column from the right is the first inside, the tenth is outside.
    const Case cases[] = {{{client.right - reach, client.bottom - 1}, 1},
                          {{client.right - reach - 1, client.bottom - 1}, 0}};
    for (const Case& c : cases) {
        // Starting at -1 tells an answer of 0 from no answer at all.
        int inside = -1;
        ASSERT_EQ(1, skin.SendCommand("frame", "PtInResize", Arg(&c.point), Arg(&inside)));
        EXPECT_EQ(c.inside, inside) << c.point.x << "," << c.point.y;
    }
}

TEST_F(ScaleTest, ImagesComeFromTheNearestVariantAtOrAboveTheScale) {
    struct Case {
        const char* what;
        const char* variants;
        int dpi;
        COLORREF drawn;
    };
    // A variant serves its own scale and those below it. At 144 DPI the 200 % sheet is taken
    // because it lies above 150 %; at 192 a 150 % sheet is too small and the 1x sheet is
    // stretched. That case names the green file as its 150 % sheet, so a wrong choice would show
    // as green.
    const Case cases[] = {
        {"200 % sheet at 192 DPI", " src200='sheet200.bmp'", 192, kGreen},
        {"200 % sheet at 144 DPI, no 150 %", " src200='sheet200.bmp'", 144, kGreen},
        {"150 % sheet named at 192 DPI", " src150='sheet200.bmp'", 192, kRed},
        {"no variant at 192 DPI: the 1x sheet stretched", "", 192, kRed},
    };
    for (const Case& c : cases) {
        Load(" scale='auto'", c.variants);
        ChangeDpi(c.dpi);
        test::Dib dib(MulDiv(kClientWidth, c.dpi, 96), MulDiv(kClientHeight, c.dpi, 96));
        skin.Paint(dib.DC());
        const RECT square = ItemRect("square");
        EXPECT_TRUE(Same(Scaled(RECT{100, 0, 110, 10}, c.dpi), square)) << c.what;
        // Each pixel of the square is compared, so a stretch that misses the last row or column
        // fails too.
        for (int y = square.top; y < square.bottom; ++y) {
            for (int x = square.left; x < square.right; ++x) {
                ASSERT_EQ(c.drawn, dib.Pixel(x, y)) << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(ScaleTest, TheToolTipCoversTheScaledRectangle) {
    Load(" scale='auto'");
    ChangeDpi(144);
    const RECT a = ItemRect("a");
    test::Tool tool;
    // Empties out the tools registered so far, so the one taken after the mouse move comes from
    // that move.
    while (test::TakeTool(g_hToolTip, host.Handle(), tool)) {
    }
    LRESULT result = 0;
    // The pointer is on the last pixel of the scaled rectangle, (49, 100). That is outside the
    // 96-DPI rectangle, which ends at (33, 67), so only a scaled hit test finds the item.
    skin.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(a.right - 1, a.bottom - 1), &result);
    ASSERT_TRUE(test::TakeTool(g_hToolTip, host.Handle(), tool));
    EXPECT_EQ("tip", tool.text);
    EXPECT_TRUE(Same(Scaled(RECT{11, 57, 33, 67}, 144), tool.rect)) << Describe(tool.rect);
}

TEST_F(ScaleTest, HitTestsAndTheShapeFollowTheScaledImages) {
    Load(" scale='auto'", " src200='sheet200.bmp'");
    ChangeDpi(192);
    // The mask's key half is the left 5 pixels at 96 DPI, 10 at 192.
    const RECT keyed = ItemRect("keyed");
    ASSERT_TRUE(Same(Scaled(RECT{120, 0, 130, 10}, 192), keyed)) << Describe(keyed);
    CSkinItem* item = skin.Items().Find("keyed");
    ASSERT_NE(nullptr, item);
    struct Case {
        int dx;
        bool hit;
    };
    // Offsets 9 and 10 lie on either side of the mask's colour change. If the mask were still
    // tested in 96-DPI pixels, the change would come at 5 and offset 9 would hit.
    const Case cases[] = {{0, false}, {9, false}, {10, true}, {19, true}};
    for (const Case& c : cases) {
        POINT p{keyed.left + c.dx, keyed.top + 5};
        EXPECT_EQ(c.hit, item->HitTest(p)) << c.dx;
    }
    // GetWindowRgn copies into a region that must already exist, hence the empty one. ERROR would
    // mean that the window has no region.
    qv::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(ERROR, GetWindowRgn(host.Handle(), region.get()));
    const RECT hole = Scaled(RECT{140, 0, 150, 10}, 192);
    EXPECT_FALSE(PtInRegion(region.get(), hole.left, hole.top + 3));
    EXPECT_FALSE(PtInRegion(region.get(), hole.left + 9, hole.top + 3));
    // The hole starts at 280, so 280 to 289 are cut away and 290 remains. Column 279 is kept by
    // the black "shape" border beneath, since black is not the key.
    EXPECT_TRUE(PtInRegion(region.get(), hole.left + 10, hole.top + 3));
    EXPECT_TRUE(PtInRegion(region.get(), hole.left - 1, hole.top + 3));
}

TEST_F(ScaleTest, FontsAndListLinesAreScaled) {
    Load(" scale='auto'");
    ChangeDpi(144);
    const std::string text = "Scaled text";
    ASSERT_EQ(1, skin.SendCommand("text", "SetText", Arg(text.c_str()), 0));
    test::Dib dib(MulDiv(kClientWidth, 144, 96), MulDiv(kClientHeight, 144, 96));
    skin.Paint(dib.DC());
    const RECT box = ItemRect("text");
    const RECT ink = test::FindInk(dib, box, kBlack);
    const test::FontProbe scaled("Tahoma", MulDiv(12, 144, 96));
    const test::FontProbe unscaled("Tahoma", 12);
    // Rendered text cannot be predicted pixel by pixel, so its width is bracketed: no wider than
    // the text at size 18, yet wider than at size 12, which unscaled text could not exceed.
    EXPECT_LE(ink.right - ink.left, scaled.Width(text));
    EXPECT_GT(ink.right - ink.left, unscaled.Width(text));

    for (int row = 0; row < 6; ++row)
        ASSERT_EQ(1, skin.SendCommand("list", "InsertItem", static_cast<DWORD>(row), Arg("row")));
    const RECT list = ItemRect("list");
    // A row is the font size plus 2, 14 pixels, and becomes 21 at 144 DPI. The list starts at 30,
    // so row 1 runs from y 51 to 71. First and last pixel of each row are asked, which catches a
    // height that is off by one.
    const int line = MulDiv(12 + 2, 144, 96);
    for (int row : {1, 2, 4}) {
        for (int y : {list.top + row * line, list.top + (row + 1) * line - 1}) {
            int found = -2;
            ASSERT_EQ(
                1, skin.SendCommand("list", "GetIndexFromPos", static_cast<DWORD>(y), Arg(&found)));
            EXPECT_EQ(row, found) << "y " << y;
        }
    }
}

} // namespace
