// The plain image item: its rectangle, drawing, hit testing, cursor, tooltip,
// commands and load failures.
#include "ErrorDetail.h"
#include "Skin.h"
#include "TestSupport.h"
#include "ToolTip.h"
#include "XmlNode.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs CSkinItem through skins written to a temporary folder: a test composes item XML, Load gives
// it to a CSkin on a 500 x 100 host window, and the test then sends messages or named commands, or
// paints into a bitmap and probes pixels. The test of load failures calls CSkinItem::Load directly
// instead. The source image encodes positions as colours, so one probed pixel tells tiling,
// stretching and centring apart. Load has to come before any use of Item, Size or Paint and may be
// repeated. State outside the fixture is g_strErrorDetail for error texts and g_hToolTip for the
// tooltip window.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kOpaque = RGB(10, 20, 30);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Pixel (x, y) of the "coords" image tells its own coordinates.
COLORREF Src(int x, int y) {
    // With x in 0..19 and y in 0..9 red stays in 100..119 and green in 100..109, so no channel
    // overflows and no source pixel equals one of the constants above. Src(19, 9) is RGB(119, 109,
    // 50).
    return RGB(100 + x, 100 + y, 50);
}

// Command arguments are DWORDs, so an address travels as a number. The value is the whole address
// only where pointers are 32 bits wide.
DWORD Arg(const void* p) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(p));
}

// RECT has no comparison operator; comparing the text form instead also makes a failed expectation
// print all four edges.
std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// images.bmp holds "coords" (20 x 10) and "keyed" (8 x 4: its left half the
// key colour, its right half opaque).
constexpr char kBitmaps[] = "<Bitmap><File src='images.bmp'>"
                            "<Image Name='coords' left='0' top='0' width='20' height='10'/>"
                            "<Image Name='keyed' left='20' top='0' width='8' height='4'/>"
                            "</File></Bitmap>";

// GoogleTest builds a new fixture for each test, so every test starts with its own folder, window
// and unloaded skin.
class ItemTest : public testing::Test {
  protected:
    void SetUp() override {
        test::WriteBmp(dir / "images.bmp", 28, 10, [](int x, int y) {
            // Columns 0..19 are "coords", 20..23 the key-colour half of "keyed" and 24..27 its
            // opaque half. Only rows 0..3 of the last eight columns belong to "keyed".
            if (x < 20)
                return Src(x, y);
            return x < 24 ? kKey : kOpaque;
        });
    }

    // Loads a skin whose base layout holds the given items; later calls reload.
    void Load(const std::string& items) {
        const std::string path =
            dir.Write("skin.xml", std::string("<Quorva>") + kBitmaps + "<Layout>" + items +
                                      "</Layout></Quorva>");
        // The first call has to bind the skin to the host window through Create; later calls use
        // the same CSkin and the same file name, with the file written anew.
        const int loaded =
            created ? skin.Load(path.c_str()) : skin.Create(host.Handle(), path.c_str());
        created = true;
        // A failed ASSERT leaves only this function, not the test that called it. The error detail
        // is printed because the return value alone does not tell the cause.
        ASSERT_EQ(1, loaded) << g_strErrorDetail;
    }

    // Returns a reference, so a fatal GoogleTest assertion, which needs a void function, cannot be
    // used here. The exception ends the test as a failure instead of letting a null item be
    // dereferenced.
    CSkinItem& Item(const char* name) {
        CSkinItem* item = skin.Items().Find(name);
        if (item == nullptr)
            throw std::runtime_error(std::string("no item ") + name);
        return *item;
    }

    // Hands WM_SIZE straight to the skin. The host window keeps its real size, so a changed
    // rectangle can only come from the numbers in the message.
    void Size(UINT type, int cx, int cy) {
        LRESULT result = 0;
        skin.OnMessage(WM_SIZE, type, MAKELPARAM(cx, cy), &result);
    }

    // Members are destroyed in reverse order: the skin goes before the window it was created on,
    // and the folder with its files goes last.
    test::TempDir dir;
    test::HostWindow host{500, 100};
    CSkin skin;
    bool created = false;
};

TEST_F(ItemTest, PositionResolvesAgainstTheClientSize) {
    struct Case {
        const char* position;
        RECT expected;
    };
    // The client is 500 x 100. A negative left or top counts from the far edge: -100 gives 500 -
    // 100 = 400. A width or height of zero or less is added to the client size: -20 gives 480, so
    // the right edge is 10 + 480 = 490. Nothing is clipped, as the last case shows: 450 + 500 =
    // 950.
    const Case cases[] = {
        {"left='10' top='5' width='30' height='20'", {10, 5, 40, 25}},
        {"left='-100' top='0' width='80' height='10'", {400, 0, 480, 10}},
        {"left='10' top='0' width='0' height='10'", {10, 0, 510, 10}},
        {"left='10' top='0' width='-20' height='10'", {10, 0, 490, 10}},
        {"left='0' top='-30' width='10' height='20'", {0, 70, 10, 90}},
        {"left='0' top='10' width='10' height='-40'", {0, 10, 10, 70}},
        {"left='-50' top='-50' width='0' height='0'", {450, 50, 950, 150}},
    };
    std::string items;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        items +=
            "<Item name='p" + std::to_string(i) + "'><Position " + cases[i].position + "/></Item>";
    Load(items);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const RECT& r = Item(("p" + std::to_string(i)).c_str()).LayoutRect();
        EXPECT_EQ(Describe(cases[i].expected), Describe(r)) << cases[i].position;
    }
}

TEST_F(ItemTest, OnlyRestoredAndMaximizedSizesResolveTheRectangleAgain) {
    Load("<Item name='a'><Position left='-100' top='-30' width='80' height='20'/></Item>");
    const CSkinItem& a = Item("a");
    // The minimized size would move the item to 300 - 100 = 200 if it were used; the rectangle
    // stays at 400, resolved from the 500 x 100 client.
    Size(SIZE_MINIMIZED, 300, 50);
    EXPECT_EQ(Describe({400, 70, 480, 90}), Describe(a.LayoutRect()));
    Size(SIZE_RESTORED, 300, 50);
    EXPECT_EQ(Describe({200, 20, 280, 40}), Describe(a.LayoutRect()));
    // SIZE_MAXHIDE is ignored as well. The same 600 x 80 sent next as SIZE_MAXIMIZED gives 600 -
    // 100 = 500 and 80 - 30 = 50, which shows that the type decides and not the numbers.
    Size(SIZE_MAXHIDE, 600, 80);
    EXPECT_EQ(Describe({200, 20, 280, 40}), Describe(a.LayoutRect()));
    Size(SIZE_MAXIMIZED, 600, 80);
    EXPECT_EQ(Describe({500, 50, 580, 70}), Describe(a.LayoutRect()));
}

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
    // Centred across, the image starts at 10 + (50 - 20) / 2 = 25; centred down, at 10 + (40 - 10)
    // / 2 = 25. The probes sit on the first and last drawn pixel and just outside them, so an
    // error of one pixel shows.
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
        // A new bitmap for each case keeps pixels of the previous case from passing for drawn
        // ones; places that nothing paints are expected to read black.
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
    // The switch ignores case, but only the word "on" turns it on: "yes" still tiles.
    const Case cases[] = {
        {"", false}, {"stretch='on'", true}, {"stretch='ON'", true}, {"stretch='yes'", false}};
    for (const Case& c : cases) {
        Load(std::string("<Item name='a'><Position left='0' top='0' width='40' height='20'/>"
                         "<BGround bitmap='coords' ") +
             c.stretch + "/></Item>");
        test::Dib dib(500, 100);
        skin.Paint(dib.DC());
        // The rectangle is twice the image in both directions. Column 21 shows source column 21 /
        // 2 = 10 when stretched and 21 - 20 = 1 when tiled; row 13 likewise shows row 6 or 3. The
        // last pixel, (39, 19), is Src(19, 9) either way.
        EXPECT_EQ(c.stretched ? Src(10, 0) : Src(1, 0), dib.Pixel(21, 0)) << c.stretch;
        EXPECT_EQ(c.stretched ? Src(1, 6) : Src(3, 3), dib.Pixel(3, 13)) << c.stretch;
        EXPECT_EQ(Src(19, 9), dib.Pixel(39, 19)) << c.stretch;
    }
}

TEST_F(ItemTest, TheTransparentColourLetsTheDestinationShowThrough) {
    // The first item has zero width and height, so it fills the whole client with green; the items
    // after it are drawn over it. Green in a probe therefore means that nothing covered that
    // pixel.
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
    // At double width the four key columns of "keyed" become 20..27 and the opaque ones 28..35,
    // and 36 lies just past the item. The item at 40 names no transparent colour, so its
    // key-colour pixels are drawn like any other.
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
    // An image that is found wins over the colour; an image name that the skin does not define
    // falls back to the colour; with neither, the item paints nothing and the green below stays.
    // Colour digits run red, green, blue.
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
        // Column 10 is the first one outside both items, since the right edge is not part of the
        // rectangle.
        EXPECT_EQ(kBlack, dib.Pixel(10, 5)) << c.background;
    }
}

TEST_F(ItemTest, PixelsOfTheTransparentColourFailTheHitTest) {
    Load("<Item name='keyed'><Position left='10' top='10' width='8' height='4'/>"
         "<BGround bitmap='keyed' transparent='FF00FF'/></Item>"
         "<Item name='opaque'><Position left='30' top='10' width='8' height='4'/>"
         "<BGround bitmap='keyed'/></Item>"
         "<Item name='centred'><Position left='50' top='10' width='48' height='4' "
         "align='center'/><BGround bitmap='keyed' transparent='FF00FF'/></Item>");
    struct Case {
        const char* item;
        POINT point;
        bool hit;
        POINT after;
    };
    // HitTest also writes to its point: a transparent pixel sets it to (-1, -1), while a point
    // outside the drawn rectangle is left as it was. For "keyed", x = 11 is source column 1, in
    // the key half, and x = 15 is column 5, in the opaque half. "opaque" has no transparent
    // colour, so its key-colour pixel is a hit.
    const Case cases[] = {
        {"keyed", {11, 11}, false, {-1, -1}},
        {"keyed", {15, 11}, true, {15, 11}},
        {"keyed", {9, 11}, false, {9, 11}},
        {"keyed", {18, 11}, false, {18, 11}},
        {"keyed", {13, 14}, false, {13, 14}},
        {"opaque", {31, 11}, true, {31, 11}},
        // The drawn rectangle, not the layout rectangle, counts: 70..77.
        {"centred", {55, 11}, false, {55, 11}},
        {"centred", {71, 11}, false, {-1, -1}},
        {"centred", {75, 11}, true, {75, 11}},
    };
    for (const Case& c : cases) {
        POINT p = c.point;
        EXPECT_EQ(c.hit, Item(c.item).HitTest(p)) << c.item << " " << c.point.x << "," << c.point.y;
        EXPECT_EQ(c.after.x, p.x) << c.item << " " << c.point.x << "," << c.point.y;
        EXPECT_EQ(c.after.y, p.y) << c.item << " " << c.point.x << "," << c.point.y;
    }
}

TEST_F(ItemTest, GetRectReportsTheDrawnRectangleWithAlignAndValignEachOnTheirOwn) {
    Load("<Item name='plain'><Position left='10' top='10' width='50' height='40' "
         "align='center' valign='center'/></Item>"
         "<Item name='across'><Position left='10' top='10' width='50' height='40' "
         "align='center'/><BGround bitmap='coords'/></Item>"
         "<Item name='down'><Position left='10' top='10' width='50' height='40' "
         "valign='center'/><BGround bitmap='coords'/></Item>"
         "<Item name='both'><Position left='10' top='10' width='50' height='40' "
         "align='center' valign='center'/><BGround bitmap='coords'/></Item>");
    struct Case {
        const char* item;
        RECT expected;
    };
    // Without an image there is nothing to centre, so "plain" reports its full layout rectangle.
    // For "down" the rows are 25..34 although align is absent; painting, by contrast, ignores
    // valign in that case.
    const Case cases[] = {
        {"plain", {10, 10, 60, 50}},
        {"across", {25, 10, 45, 50}},
        {"down", {10, 25, 60, 35}},
        {"both", {25, 25, 45, 35}},
    };
    for (const Case& c : cases) {
        // The odd start values make sure that a command that returns 1 without filling the
        // rectangle is noticed.
        RECT r{-7, -7, -7, -7};
        EXPECT_EQ(1, skin.SendCommand(c.item, "GetRect", Arg(&r), 0)) << c.item;
        EXPECT_EQ(Describe(c.expected), Describe(r)) << c.item;
    }
    // A null address is refused with 0 rather than written to.
    EXPECT_EQ(0, skin.SendCommand("both", "GetRect", 0, 0));
}

TEST_F(ItemTest, SetSplitterPosMovesTheDeclaredAndTheLayoutEdges) {
    Load("<Item name='a'><Position left='10' top='0' width='50' height='10'/></Item>");
    const CSkinItem& a = Item("a");
    // Zero means "leave this edge alone", so two zeros succeed and change nothing. The size
    // message after it resolves the rectangle again from the declared values and so checks those
    // too.
    EXPECT_EQ(1, skin.SendCommand("a", "SetSplitterPos", 0, 0));
    Size(SIZE_RESTORED, 500, 100);
    EXPECT_EQ(Describe({10, 0, 60, 10}), Describe(a.LayoutRect()));

    // The first argument is the new left edge and the second the new right edge, each moved
    // without shifting the other: 10..60 becomes 20..60 and then 20..90. Command names ignore
    // case.
    EXPECT_EQ(1, skin.SendCommand("a", "setsplitterpos", 20, 0));
    EXPECT_EQ(Describe({20, 0, 60, 10}), Describe(a.LayoutRect()));
    EXPECT_EQ(1, skin.SendCommand("a", "SetSplitterPos", 0, 90));
    EXPECT_EQ(Describe({20, 0, 90, 10}), Describe(a.LayoutRect()));
    // The declared rectangle moved too, so a new size keeps the edges.
    Size(SIZE_RESTORED, 500, 100);
    EXPECT_EQ(Describe({20, 0, 90, 10}), Describe(a.LayoutRect()));
}

TEST_F(ItemTest, ShowStoresItsFlagAndReturnsZero) {
    Load("<Item name='a'><Position left='0' top='0' width='10' height='10'/>"
         "<BGround color='00FF00'/></Item>");
    const CSkinItem& a = Item("a");
    test::Dib dib(500, 100);
    // The return value is 0 both for hiding and for showing, so success has to be read from
    // IsVisible and the painted pixel.
    EXPECT_EQ(0, skin.SendCommand("a", "Show", 0, 0));
    EXPECT_FALSE(a.IsVisible());
    skin.Paint(dib.DC());
    EXPECT_EQ(kBlack, dib.Pixel(5, 5));

    // Any nonzero argument shows the item, not just 1.
    EXPECT_EQ(0, skin.SendCommand("a", "SHOW", 5, 0));
    EXPECT_TRUE(a.IsVisible());
    skin.Paint(dib.DC());
    EXPECT_EQ(kGreen, dib.Pixel(5, 5));
}

TEST_F(ItemTest, QueryInterfaceHandsOutTheItemAndReturnsZero) {
    Load("<Item name='a'/>");
    void* out = nullptr;
    EXPECT_EQ(0, skin.SendCommand("a", "QueryInterface", Arg(&out), 0));
    EXPECT_EQ(static_cast<void*>(&Item("a")), out);
    // With no address to write to, the result is still 0, so callers cannot tell the two cases
    // apart by it.
    EXPECT_EQ(0, skin.SendCommand("a", "QueryInterface", 0, 0));
}

// The tools that the host window registered with the shared tooltip window,
// as "text@rectangle", removed from it so that the next look starts afresh.
std::vector<std::string> TakeTools(HWND host) {
    std::vector<std::string> tools;
    // Each round reads and deletes one tool, and the loop ends when none is found. The limit keeps
    // a tool that cannot be deleted from looping for ever.
    for (int guard = 0; guard < 100; ++guard) {
        char text[256] = {};
        TTTOOLINFOA info{};
        // The window handle and the id 0 together identify the tool, so both must be set before
        // the query. The query fills in the rectangle, and the text is then fetched into the local
        // buffer.
        info.cbSize = TTTOOLINFOA_V2_SIZE;
        info.hwnd = host;
        info.uId = 0;
        info.lpszText = text;
        if (!SendMessageA(g_hToolTip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)))
            break;
        SendMessageA(g_hToolTip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
        tools.push_back(std::string(text) + "@" + Describe(info.rect));
        SendMessageA(g_hToolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
    return tools;
}

TEST_F(ItemTest, TheToolTipIsRegisteredOnMouseMovesOverAVisibleItem) {
    Load("<Item name='a' tooltip='from skin'><Position left='10' top='10' width='30' "
         "height='20'/></Item>"
         "<Item name='b'><Position left='100' top='10' width='30' height='20'/></Item>");
    ASSERT_TRUE(IsWindow(g_hToolTip));
    using Tools = std::vector<std::string>;
    // The move is expected to return 0. Because TakeTools empties the list after each move, every
    // result shows just what that one move registered.
    const auto move = [&](int x, int y) {
        LRESULT result = 0;
        EXPECT_EQ(0, skin.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y), &result));
        return TakeTools(host.Handle());
    };

    EXPECT_EQ(Tools{}, move(5, 5));
    EXPECT_EQ(Tools{}, move(110, 15));
    EXPECT_EQ(Tools{"from skin@10,10,40,30"}, move(20, 15));

    EXPECT_EQ(0, skin.SendCommand("b", "SetToolTip", Arg("set later"), 0));
    // A hidden item registers no tool even though it now has a text.
    EXPECT_EQ(0, skin.SendCommand("b", "Show", 0, 0));
    EXPECT_EQ(Tools{}, move(110, 15));

    skin.SendCommand("b", "Show", 1, 0);
    // A null text is accepted but keeps the earlier one: the next move still registers "set
    // later", with the layout rectangle 100 + 30 = 130 and 10 + 20 = 30.
    EXPECT_EQ(0, skin.SendCommand("b", "SetToolTip", 0, 0));
    EXPECT_EQ(Tools{"set later@100,10,130,30"}, move(110, 15));
}

// An image source that finds nothing, for loading an item without a skin; the failure cases need
// only a source that is not null.
struct NoImages : CSkinImageSource {
    qv::Image* Lookup(const char*) const override { return nullptr; }
    unsigned Generation() const override { return 1; }
};

TEST_F(ItemTest, LoadFailuresLeaveTheirTextAndAResetItem) {
    XmlParseInfo info;
    XmlNode named;
    named.Parse("<Item name='old' type='odd'><Position left='0' top='0' width='1' height='1' "
                "show='false'/></Item>",
                info);
    XmlNode unnamed;
    unnamed.Parse("<Item type='odd'/>", info);
    const qv::Window owner(host.Handle());
    const NoImages images;
    // The handle is taken while the window exists and the window is then destroyed, which gives an
    // owner that is not null but whose window is gone.
    test::HostWindow* closed = new test::HostWindow(10, 10);
    const qv::Window gone(closed->Handle());
    delete closed;

    const std::string invalidWindow = test::Ansi("윈도우가 유효하지 않습니다.");
    const std::string invalidList = test::Ansi("스킨 비트맵 리스트 정보가 유효하지 않습니다.");
    struct Case {
        const qv::Window* owner;
        const CSkinImageSource* images;
        const XmlNode* element;
        std::string text;
        // Only a missing name comes after the layout index is stored.
        int layout;
    };
    // Where several arguments are bad, the text shows the order of the checks: window, then image
    // list, then element, then name.
    const Case cases[] = {
        {nullptr, &images, &named, invalidWindow, 0},
        {&gone, &images, &named, invalidWindow, 0},
        {nullptr, nullptr, nullptr, invalidWindow, 0},
        {&owner, nullptr, &named, invalidList, 0},
        {&owner, nullptr, nullptr, invalidList, 0},
        {&owner, &images, nullptr, test::Ansi("노드 정보가 유효하지 않습니다."), 0},
        {&owner, &images, &unnamed, test::Ansi("<Item>에는 Name 속성이 필요합니다."), 2},
    };
    for (const Case& c : cases) {
        CSkinItem item;
        // The item is first loaded with values unlike the defaults: a name, type "odd", hidden,
        // layout 1. The expectations below can then hold only if the failed load reset them.
        ASSERT_TRUE(item.Load(&owner, &images, &named, 1));
        ASSERT_EQ("old", item.Name());
        g_strErrorDetail.clear();
        EXPECT_FALSE(item.Load(c.owner, c.images, c.element, 2));
        EXPECT_EQ(c.text, g_strErrorDetail);
        EXPECT_EQ("", item.Name());
        EXPECT_EQ("bitmap", item.Type());
        EXPECT_TRUE(item.IsVisible());
        EXPECT_EQ(c.layout, item.Layout());
    }
}

// Hot spot of the cursor that is set now.
POINT CurrentHotSpot() {
    ICONINFO info{};
    if (!GetIconInfo(GetCursor(), &info))
        return POINT{-1, -1};
    // GetIconInfo creates both bitmaps for the caller, who has to delete them; a monochrome cursor
    // has no colour bitmap.
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

TEST_F(ItemTest, TheItemCursorIsSetWhileTheRealCursorIsInTheLayoutRectangle) {
    test::WriteCursorFile(dir / "hand.cur", 5, 7);
    Load("<Item name='hand'><Position left='10' top='10' width='30' height='20'/>"
         "<Cursor src='hand.cur'/></Item>"
         "<Item name='bare'><Position left='100' top='10' width='30' height='20'/></Item>"
         "<Item name='missing'><Position left='200' top='10' width='30' height='20'/>"
         "<Cursor src='none.cur'/></Item>");
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    struct Case {
        POINT client;
        bool consumed;
    };
    // The rectangle covers x 10..39 and y 10..29, so (39, 29) is inside and (40, 15) is not. An
    // item without a cursor, or whose cursor file does not exist, leaves the message unconsumed,
    // and the missing file does not make the skin fail to load.
    const Case cases[] = {
        {{20, 15}, true}, {{10, 10}, true},   {{39, 29}, true},   {{40, 15}, false},
        {{5, 5}, false},  {{110, 15}, false}, {{210, 15}, false},
    };
    const auto check = [&](const Case& c) {
        POINT screen = c.client;
        ClientToScreen(host.Handle(), &screen);
        ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
        // Starting from the arrow makes both outcomes visible: a consumed message must replace it,
        // and an unconsumed one must leave it. The 77 shows that the result is written either way.
        SetCursor(arrow);
        LRESULT result = 77;
        // The message's own parameters play no part: only the real cursor counts.
        EXPECT_EQ(c.consumed ? 1 : 0,
                  skin.OnMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Handle()),
                                 MAKELPARAM(HTCLIENT, 0), &result))
            << c.client.x << "," << c.client.y;
        EXPECT_EQ(c.consumed ? 1 : 0, result) << c.client.x << "," << c.client.y;
        const POINT hot = CurrentHotSpot();
        if (c.consumed) {
            EXPECT_EQ(5, hot.x);
            EXPECT_EQ(7, hot.y);
        } else {
            EXPECT_EQ(arrow, GetCursor());
        }
    };
    for (const Case& c : cases)
        check(c);

    // A hidden item keeps its cursor and still answers hit tests.
    skin.SendCommand("hand", "Show", 0, 0);
    check(cases[0]);
    POINT p{20, 15};
    EXPECT_TRUE(Item("hand").HitTest(p));
}

} // namespace
