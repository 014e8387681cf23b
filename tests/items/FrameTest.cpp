// The frame item: its areas placed in the client rectangle of the moment, the
// numbered resize areas, its cursors on a real pointer, and reloads that
// describe it afresh and leave no cursor behind.
#include "CursorLedger.h"
#include "ErrorDetail.h"
#include "Skin.h"
#include "SkinLoad.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using test::Arg;
using test::Describe;
using test::HotSpot;

bool IsLiveCursor(HCURSOR cursor) {
    return HotSpot(cursor).x >= 0;
}

class FrameTest : public testing::Test {
  protected:
    void SetUp() override {
        test::WriteCursorFile(dir / "title.cur", 3, 4);
        test::WriteCursorFile(dir / "item.cur", 5, 6);
        test::WriteCursorFile(dir / "size.cur", 9, 10);
        test::WriteCursorFile(dir / "other.cur", 11, 12);
    }

    // Loads a skin whose base layout is the frame element (and whatever else
    // is given); later calls reload.
    void Load(const std::string& items) {
        const std::string path = dir.Write("skin.xml", test::LayoutSkin(items));
        ASSERT_EQ(1, test::LoadSkin(skin, host, path)) << g_strErrorDetail;
    }

    CSkinItem& Frame() {
        CSkinItem* frame = skin.Items().Find("frame");
        if (frame == nullptr)
            throw std::runtime_error("no frame");
        return *frame;
    }

    int Command(const char* command, DWORD a1, DWORD a2 = 0) {
        return skin.SendCommand("frame", command, a1, a2);
    }

    std::string TitleBar() {
        RECT r{-7, -7, -7, -7};
        const int answered = Command("GetTitleBarRect", Arg(&r));
        return answered ? Describe(r) : "none (" + Describe(r) + ")";
    }

    int InResize(int x, int y) {
        POINT point{x, y};
        int in = -1;
        EXPECT_EQ(1, Command("PtInResize", Arg(&point), Arg(&in)));
        return in;
    }

    struct CursorAnswer {
        int consumed;
        LRESULT result;
        HCURSOR cursor;
    };

    // WM_SETCURSOR with the real pointer at that client point; the arrow is
    // set before, so an unchanged cursor is the arrow.
    CursorAnswer SetCursorAt(int x, int y) {
        POINT screen{x, y};
        ClientToScreen(host.Handle(), &screen);
        EXPECT_TRUE(SetCursorPos(screen.x, screen.y));
        SetCursor(arrow);
        LRESULT result = 77;
        const int consumed = skin.OnMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Handle()),
                                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), &result);
        return CursorAnswer{consumed, result, GetCursor()};
    }

    // The hot spot of the cursor shown at that point, or (-1, -1) when the
    // frame left the cursor alone (and the message to others).
    POINT ShownHotSpot(int x, int y) {
        const CursorAnswer answer = SetCursorAt(x, y);
        if (answer.consumed == 0) {
            EXPECT_EQ(0, answer.result);
            EXPECT_EQ(arrow, answer.cursor);
            return POINT{-1, -1};
        }
        EXPECT_EQ(1, answer.result);
        return HotSpot(answer.cursor);
    }

    test::TempDir dir;
    test::HostWindow host{400, 300};
    CSkin skin;
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
};

constexpr char kFrame[] = "<Item name='frame' type='frame'>"
                          "<Position left='0' top='0' width='0' height='0'/>"
                          "<titlebar left='0' top='0' width='-40' height='20'/>"
                          "<minsize width='200' height='100'/>"
                          "<resize left='-10' top='-10' width='10' height='10'/>"
                          "<resize1 left='0' top='-4' width='-10' height='4'/>"
                          "<resize2 left='-4' top='20' width='4' height='-30'/>"
                          "</Item>";

TEST_F(FrameTest, AreasArePlacedInTheClientRectangleOfEachMoment) {
    Load(kFrame);
    EXPECT_EQ("0,0,360,20", TitleBar());
    struct Probe {
        int x;
        int y;
        int in;
    };
    const Probe at400x300[] = {
        {399, 299, 1}, {390, 290, 1}, {389, 289, 0}, // the corner square
        {0, 296, 1},   {389, 299, 1}, {200, 295, 0}, // the bottom edge, short of the corner
        {396, 20, 1},  {399, 269, 1}, {396, 19, 0},  // the right edge, below the title bar
        {395, 150, 0}, {0, 0, 0},     {200, 150, 0},
    };
    for (const Probe& p : at400x300)
        EXPECT_EQ(p.in, InResize(p.x, p.y)) << p.x << "," << p.y;

    // The window grows and no WM_SIZE reaches the skin: the item's own
    // rectangle stays, the areas follow at once.
    SetWindowPos(host.Handle(), nullptr, 0, 0, 600, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ("0,0,400,300", Describe(Frame().LayoutRect()));
    EXPECT_EQ("0,0,560,20", TitleBar());
    const Probe at600x200[] = {
        {599, 199, 1}, {590, 190, 1}, {399, 299, 0}, {589, 199, 1},
        {596, 169, 1}, {596, 170, 1}, {596, 19, 0},  {300, 100, 0},
    };
    for (const Probe& p : at600x200)
        EXPECT_EQ(p.in, InResize(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(FrameTest, CommandsCheckTheirArgumentsAndPassOthersToTheItem) {
    Load(kFrame);
    SIZE minimum{-1, -1};
    EXPECT_EQ(1, Command("getminsize", Arg(&minimum)));
    EXPECT_EQ(200, minimum.cx);
    EXPECT_EQ(100, minimum.cy);
    POINT point{399, 299};
    int in = -1;
    EXPECT_EQ(0, Command("GetTitleBarRect", 0));
    EXPECT_EQ(0, Command("GetMinSize", 0));
    EXPECT_EQ(0, Command("PtInResize", 0, Arg(&in)));
    EXPECT_EQ(0, Command("PtInResize", Arg(&point), 0));
    EXPECT_EQ(-1, in);
    EXPECT_EQ(1, Command("PTINRESIZE", Arg(&point), Arg(&in)));
    EXPECT_EQ(1, in);

    RECT rect{};
    EXPECT_EQ(1, Command("GetRect", Arg(&rect)));
    EXPECT_EQ("0,0,400,300", Describe(rect));
    void* self = nullptr;
    EXPECT_EQ(0, Command("QueryInterface", Arg(&self)));
    EXPECT_EQ(&Frame(), self);
    EXPECT_EQ(0, Command("NoSuchCommand", Arg(&rect)));
}

TEST_F(FrameTest, TheMinimumSizeIsTheDeclaredWidthAndHeight) {
    struct Case {
        const char* minsize;
        int answered;
        SIZE size;
    };
    const Case cases[] = {
        {"<minsize width='200' height='100'/>", 1, {200, 100}},
        {"<minsize left='5' top='7' width='200' height='100'/>", 1, {200, 100}},
        // Not placed in the client area: relative numbers come back as written.
        {"<minsize width='-20' height='0'/>", 1, {-20, 0}},
        {"<minsize width='200'/>", 1, {0, 0}},
        {"<MINSIZE width='1' height='2'/><minsize width='30' height='40'/>", 1, {30, 40}},
        {"", 0, {-1, -1}},
    };
    for (const Case& c : cases) {
        Load(std::string("<Item name='frame' type='frame'>") + c.minsize + "</Item>");
        SIZE size{-1, -1};
        EXPECT_EQ(c.answered, Command("GetMinSize", Arg(&size))) << c.minsize;
        EXPECT_EQ(c.size.cx, size.cx) << c.minsize;
        EXPECT_EQ(c.size.cy, size.cy) << c.minsize;
    }
}

TEST_F(FrameTest, NumberedResizeAreasCountBelowTheNumberOfChildren) {
    struct Case {
        const char* children;
        std::vector<int> expected; // at x = 5, 25, 45, 65 on the top row
    };
    const Case cases[] = {
        // Three children: resize3 is past them.
        {"<resize left='0' top='0' width='10' height='10'/>"
         "<Resize1 left='20' top='0' width='10' height='10'/>"
         "<resize3 left='40' top='0' width='10' height='10'/>",
         {1, 1, 0, 0}},
        {"<resize left='0' top='0' width='10' height='10'/>"
         "<resize1 left='20' top='0' width='10' height='10'/>"
         "<RESIZE2 left='40' top='0' width='10' height='10'/>",
         {1, 1, 1, 0}},
        // No resize0, no leading zeros; a fourth child lets resize3 count.
        {"<resize0 left='0' top='0' width='10' height='10'/>"
         "<resize01 left='20' top='0' width='10' height='10'/>"
         "<resize3 left='40' top='0' width='10' height='10'/>"
         "<resizer left='60' top='0' width='10' height='10'/>",
         {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        Load(std::string("<Item name='frame' type='frame'>") + c.children + "</Item>");
        std::vector<int> found;
        for (int x = 5; x < 80; x += 20)
            found.push_back(InResize(x, 5));
        EXPECT_EQ(c.expected, found) << c.children;
    }
}

TEST_F(FrameTest, AreaCursorsFollowTheRealPointerAndTheItemCursorNeverShows) {
    Load("<Item name='frame' type='frame'>"
         "<Position left='0' top='0' width='0' height='0'/>"
         "<Cursor src='item.cur'/>"
         "<titlebar left='0' top='0' width='0' height='20' cursor='title.cur'/>"
         "<resize left='0' top='0' width='10' height='-10' cursor='none.cur'/>"
         "<resize1 left='-10' top='-10' width='10' height='10' cursor='size.cur'/>"
         "<resize2 left='0' top='-10' width='10' height='10' cursor='other.cur'/>"
         "</Item>");
    struct Probe {
        POINT at;
        POINT hot;
    };
    const Probe probes[] = {
        {{200, 10}, {3, 4}},   // title bar
        {{5, 5}, {3, 4}},      // title bar over the first resize area
        {{5, 100}, {9, 10}},   // an area whose own cursor file is missing
        {{395, 295}, {9, 10}}, // the area that gave the resize cursor
        {{5, 295}, {9, 10}},   // an area with a cursor of its own: the first one found counts
        {{200, 150}, {-1, -1}},
    };
    const auto check = [&](const Probe& p) {
        const POINT hot = ShownHotSpot(p.at.x, p.at.y);
        EXPECT_EQ(p.hot.x, hot.x) << p.at.x << "," << p.at.y;
        EXPECT_EQ(p.hot.y, hot.y) << p.at.x << "," << p.at.y;
    };
    for (const Probe& p : probes)
        check(p);
    // Hidden, the frame still shows its cursors.
    skin.SendCommand("frame", "Show", 0, 0);
    for (const Probe& p : probes)
        check(p);

    // With areas but no area cursors, the item's cursor still never shows.
    Load("<Item name='frame' type='frame'>"
         "<Position left='0' top='0' width='0' height='0'/>"
         "<Cursor src='item.cur'/>"
         "<titlebar left='0' top='0' width='0' height='20'/>"
         "<resize left='-10' top='-10' width='10' height='10'/>"
         "</Item>");
    for (const POINT p : {POINT{200, 10}, POINT{395, 295}, POINT{200, 150}})
        EXPECT_EQ(-1, ShownHotSpot(p.x, p.y).x) << p.x << "," << p.y;
}

TEST_F(FrameTest, EachLoadDescribesTheFrameAfresh) {
    Load("<Item name='frame' type='frame'>"
         "<titlebar left='0' top='0' width='0' height='20' cursor='title.cur'/>"
         "<minsize width='200' height='100'/>"
         "<resize left='-10' top='-10' width='10' height='10' cursor='size.cur'/>"
         "<resize1 left='0' top='-10' width='10' height='10'/>"
         "</Item>");
    const CSkinItem* first = &Frame();
    EXPECT_EQ(9, ShownHotSpot(395, 295).x);

    // The same frame from a file without title bar and minimum size, with
    // other areas and another cursor.
    Load("<Item name='frame' type='frame'>"
         "<resize left='0' top='-10' width='10' height='10' cursor='other.cur'/>"
         "<resize1 left='100' top='100' width='10' height='10' cursor='size.cur'/>"
         "</Item>");
    EXPECT_EQ(first, &Frame());
    EXPECT_EQ("none (-7,-7,-7,-7)", TitleBar());
    SIZE size{-1, -1};
    EXPECT_EQ(0, Command("GetMinSize", Arg(&size)));
    EXPECT_EQ(-1, size.cx);
    EXPECT_EQ(0, InResize(395, 295));
    EXPECT_EQ(1, InResize(5, 295));
    EXPECT_EQ(1, InResize(105, 105));
    EXPECT_EQ(-1, ShownHotSpot(200, 10).x);
    EXPECT_EQ(-1, ShownHotSpot(395, 295).x);
    EXPECT_EQ(11, ShownHotSpot(5, 295).x);
    EXPECT_EQ(11, ShownHotSpot(105, 105).x);

    // A title bar again, without a cursor: none is left over from before.
    Load("<Item name='frame' type='frame'><titlebar left='0' top='0' width='0' height='30'/>"
         "</Item>");
    EXPECT_EQ("0,0,400,30", TitleBar());
    EXPECT_EQ(0, InResize(5, 295));
    EXPECT_EQ(-1, ShownHotSpot(200, 10).x);
}

TEST_F(FrameTest, ReplacedCursorsAreDestroyed) {
    test::CursorLedger ledger;
    // Two title bars in one file: the second one's cursor replaces the first.
    Load("<Item name='frame' type='frame'>"
         "<titlebar left='0' top='0' width='0' height='20' cursor='title.cur'/>"
         "<titlebar left='0' top='0' width='0' height='20' cursor='other.cur'/>"
         "<resize left='-10' top='-10' width='10' height='10' cursor='size.cur'/>"
         "<resize1 left='0' top='-10' width='10' height='10' cursor='title.cur'/>"
         "</Item>");
    EXPECT_EQ(2u, ledger.Held());
    const HCURSOR title = SetCursorAt(200, 10).cursor;
    const HCURSOR resize = SetCursorAt(395, 295).cursor;
    EXPECT_EQ(11, HotSpot(title).x);
    EXPECT_EQ(9, HotSpot(resize).x);
    EXPECT_TRUE(ledger.Holds(title));
    EXPECT_TRUE(ledger.Holds(resize));

    Load("<Item name='frame' type='frame'>"
         "<titlebar left='0' top='0' width='0' height='20' cursor='title.cur'/>"
         "<resize left='-10' top='-10' width='10' height='10' cursor='size.cur'/>"
         "</Item>");
    EXPECT_EQ(2u, ledger.Held());
    EXPECT_FALSE(IsLiveCursor(title));
    EXPECT_FALSE(IsLiveCursor(resize));

    skin.Destroy();
    EXPECT_EQ(0u, ledger.Held());
}

TEST_F(FrameTest, ManyReloadsHoldNoMoreCursors) {
    test::CursorLedger ledger;
    // Two files that keep the frame and an item with a cursor of its own.
    const std::string files[] = {
        "<Item name='frame' type='frame'>"
        "<titlebar left='0' top='0' width='0' height='20' cursor='title.cur'/>"
        "<resize left='-10' top='-10' width='10' height='10' cursor='size.cur'/>"
        "</Item>"
        "<Item name='hand'><Position left='100' top='100' width='10' height='10'/>"
        "<Cursor src='item.cur'/></Item>",
        "<Item name='frame' type='frame'>"
        "<titlebar left='0' top='0' width='0' height='30' cursor='other.cur'/>"
        "<titlebar left='0' top='0' width='0' height='20' cursor='title.cur'/>"
        "<resize left='0' top='-10' width='10' height='10' cursor='size.cur'/>"
        "<resize1 left='-10' top='-10' width='10' height='10' cursor='other.cur'/>"
        "</Item>"
        "<Item name='hand'><Position left='100' top='100' width='10' height='10'/>"
        "<Cursor src='item.cur'/></Item>",
    };
    std::vector<HCURSOR> shown;
    std::size_t mostHeld = 0;
    constexpr int kReloads = 300;
    for (int i = 0; i < kReloads; ++i) {
        Load(files[i % 2]);
        mostHeld = std::max(mostHeld, ledger.Held());
        if (i % 50 == 0) {
            shown.push_back(SetCursorAt(200, 10).cursor);
            shown.push_back(SetCursorAt(395, 295).cursor);
        }
    }
    EXPECT_EQ(3u, ledger.Held());
    EXPECT_EQ(3u, mostHeld);
    // The cursors shown at earlier loads are gone.
    Load(files[0]);
    for (const HCURSOR cursor : shown)
        EXPECT_FALSE(IsLiveCursor(cursor));
    skin.Destroy();
    EXPECT_EQ(0u, ledger.Held());
}

} // namespace
