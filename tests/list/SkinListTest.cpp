// The List item on a real window: its commands and their answers, scrolling
// and its notification, drawing of whole lines, selection fills, numbering and
// shortened cells, the mouse (selection, dragging, double-click, tooltips),
// and host handlers that reload, destroy or sort from inside its events.
#include "ErrorDetail.h"
#include "FitText.h"
#include "PoisonHeap.h"
#include "Quorva.h"
#include "Skin.h"
#include "SkinList.h"
#include "TestSupport.h"
#include "TextProbe.h"
#include "ToolTip.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// These are the colours that ListXml writes as hex text, so a change to one needs the same change
// there. All four differ, so a pixel tells by its colour what drew it.
constexpr COLORREF kBack = RGB(0, 0, 0);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kSelected = RGB(0, 0, 255);
constexpr COLORREF kCurrent = RGB(255, 255, 0);
// The List lies at (10, 10), 300 x 100; font size 10 gives lines of 12, so
// 8 whole lines.
constexpr int kLeft = 10;
// Added to line offsets wherever a test needs window coordinates.
constexpr int kTop = 10;
// Eight lines take 96 of the List's 100 pixels, so y 106 to 109 belong to no whole line.
constexpr int kLine = 12;

using test::Arg;

// Packs the row into the high 16 bits and the column into the low 16, as the text commands take
// them: Cell(7, 3) is 0x00070003. A column of 65536 or more would spill into the row.
DWORD Cell(int row, int column) {
    return static_cast<DWORD>(row) << 16 | static_cast<DWORD>(column);
}

// "more" adds children after the five written here, which matters where columns depend on the
// number of children. "attributes" follows type='List' directly, so it must begin with a space.
std::string ListXml(const std::string& more = "", const std::string& font = "Size='10'",
                    const std::string& attributes = "") {
    return "<Item name='list' type='List'" + attributes +
           "><Position left='10' top='10' width='300' "
           "height='100'/><BGround color='000000'/><Font " +
           font + " Color='FFFFFF'/><Selected BgColor='0000FF'/><Current Color='FFFF00'/>" + more +
           "</Item>";
}

class ListTest : public testing::Test {
  protected:
    void SetUp() override {
        // Window messages reach the skin only while there is a handle. The handle is still 0
        // during QuorvaCreate and after a handler has destroyed the skin, and messages sent then
        // get 0.
        host.SetForward([this](UINT m, WPARAM w, LPARAM l, LRESULT* r) {
            return handle != 0 ? QuorvaWindowProc(handle, m, w, l, r) : 0;
        });
    }
    void TearDown() override {
        // A test that stops between press and release would leave the mouse captured, and the next
        // test in this thread would start with that capture.
        if (GetCapture() != nullptr)
            ReleaseCapture();
        // Runs before the fixture's members are destroyed, so the host window still exists while
        // the library shuts down.
        QuorvaFinalize();
    }

    std::string WriteSkin(const std::string& name, const std::string& items) {
        return dir.Write(name, "<Quorva><Layout>" + items + "</Layout></Quorva>");
    }

    void Load(const std::string& items = ListXml()) {
        const std::string path = WriteSkin("skin.xml", items);
        // The first call creates the skin and later ones reload it under the same handle. A List
        // that is in both skins therefore keeps its rows and columns, which several tests rely on
        // or have to clear away.
        if (handle == 0) {
            handle = QuorvaCreate(host.Handle(), path.c_str());
            ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
        } else {
            ASSERT_EQ(1, QuorvaReload(handle, path.c_str())) << QuorvaLastErrorMessage();
        }
    }

    // The handle is the address of the CSkin held in a DWORD, so this cast works only where
    // pointers have 32 bits. It must not be used while the handle is 0.
    CSkin& Skin() { return *reinterpret_cast<CSkin*>(handle); }
    // Looks the item up afresh on each call, because a reload may have dropped it. It throws
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    CSkinList& List() {
        auto* list = dynamic_cast<CSkinList*>(Skin().Items().Find("list"));
        if (list == nullptr)
            throw std::runtime_error("no List item");
        return *list;
    }
    // Pointers travel in the two DWORD arguments by way of Arg. The return value is the command's
    // own answer, mostly 1 for done and 0 for refused.
    int Cmd(const char* command, DWORD a = 0, DWORD b = 0) {
        return QuorvaSendCommand(handle, "list", command, a, b);
    }
    // For commands that write their result through a pointer in the first argument. The -77 stays
    // visible if a command answers 1 without writing anything.
    int Get(const char* command) {
        int out = -77;
        EXPECT_EQ(1, Cmd(command, Arg(&out))) << command;
        return out;
    }
    // Rows "r0", "r1", ... appended.
    void Fill(int rows) {
        // The texts start at "r0" on each call, even when rows are there already: after Fill(9)
        // and Fill(1) the tenth row also reads "r0".
        for (int i = 0; i < rows; ++i) {
            const std::string text = "r" + std::to_string(i);
            ASSERT_EQ(
                1, Cmd("InsertItem", static_cast<DWORD>(Get("GetItemCount")), Arg(text.c_str())));
        }
    }
    std::string Order() {
        std::string out;
        for (int i = 0; i < List().Data().RowCount(); ++i)
            out += (i ? "," : "") + List().Data().GetCellText(i, 0);
        return out;
    }
    // One character for each row: "..x" means that only the third of three rows is selected. Any
    // value other than 0 counts as selected.
    std::string Selection() {
        std::string out;
        for (int i = 0; i < List().Data().RowCount(); ++i)
            out += List().Data().IsSelected(i) ? 'x' : '.';
        return out;
    }
    // Sets the rows one by one through the command, so it does not touch the anchor directly. Rows
    // beyond the end of the string keep their state.
    void SelectOnly(const std::string& flags) {
        for (std::size_t i = 0; i < flags.size(); ++i)
            Cmd("Select", static_cast<DWORD>(i), flags[i] == 'x' ? 1 : 0);
    }

    // The middle of the row's line, for the top index of now.
    int RowY(int row) { return kTop + (row - List().TopIndex()) * kLine + kLine / 2; }
    // Coordinates are those of the host window, not of the List, and may lie outside the List or
    // above it.
    void Mouse(UINT message, int x, int y, WPARAM keys = 0) {
        host.Send(message, keys, MAKELPARAM(x, y));
    }
    // Presses at x 50, well inside the List, and adds MK_LBUTTON because Windows reports the
    // button as held in its own button-down message.
    void Press(int row, WPARAM keys = 0) {
        Mouse(WM_LBUTTONDOWN, 50, RowY(row), keys | MK_LBUTTON);
    }
    void Release(int row, WPARAM keys = 0) { Mouse(WM_LBUTTONUP, 50, RowY(row), keys); }

    // Gives each notification as its name and first value, cast to int so that -1 reads as such.
    // It also empties the record, so that the next call reports only what came after.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        for (const test::Notification& n : host.Notifications())
            out.push_back(n.event + "(" + std::to_string(static_cast<int>(n.a)) + ")");
        host.ClearNotifications();
        return out;
    }

    // Every call paints into the same bitmap and returns a reference to it. A test that wants to
    // compare two paints has to copy the pixels of the first before asking for the second.
    test::Dib& Painted() {
        Skin().Paint(dib.DC());
        return dib;
    }
    RECT LineRect(int line) const {
        return RECT{kLeft, kTop + line * kLine, kLeft + 300, kTop + (line + 1) * kLine};
    }

    test::TempDir dir;
    test::HostWindow host{400, 200};
    // 0 stands for no skin. Load and the message forwarding both decide by it, so it must be reset
    // when a skin is destroyed.
    DWORD handle = 0;
    test::Dib dib{400, 200};
};

using Events = std::vector<std::string>;

TEST_F(ListTest, CommandsAnswerAndRefuse) {
    Load();
    Fill(3);
    // These two values must survive the whole table: a refused command may not write to its
    // output.
    int out = -7;
    char buffer[16] = "untouched";
    const int bound = CSkinListData::kMaxRows;
    struct Case {
        const char* command;
        DWORD a;
        DWORD b;
        int expected;
    };
    // The cases run one after another on the same three rows. Not each one is refused: a tooltip
    // for row 9 or its deletion answers 1 without making or removing a row, and a null text
    // answers 1 and leaves the cell alone. Column 4 is empty in every row, so sorting by it finds
    // only ties and moves nothing.
    const Case cases[] = {
        {"GetCurrentItem", 0, 0, 0},
        {"GetCountPerPage", 0, 0, 0},
        {"GetItemCount", 0, 0, 0},
        {"GetPos", 0, 0, 0},
        {"GetIndexFromPos", 20, 0, 0},
        {"GetData", 1, 0, 0},
        {"GetData", 3, Arg(&out), 0},
        {"GetData", static_cast<DWORD>(-1), Arg(&out), 0},
        {"IsSelected", 3, Arg(&out), 0},
        {"IsSelected", static_cast<DWORD>(-1), Arg(&out), 0},
        {"IsSelected", 0, 0, 0},
        {"GetItemText", Cell(3, 0), Arg(buffer), 0},
        {"GetItemText", Cell(0, 1), Arg(buffer), 0},
        {"GetItemText", Cell(0, 0), 0, 0},
        {"InsertItem", 5, Arg("x"), 0},
        {"InsertItem", static_cast<DWORD>(-1), Arg("x"), 0},
        {"Select", 3, 1, 0},
        {"Select", static_cast<DWORD>(-2), 1, 0},
        {"SetData", static_cast<DWORD>(-1), 5, 0},
        {"SetData", static_cast<DWORD>(bound), 5, 0},
        {"SetData", 2000000000, 5, 0},
        {"SetItemTooltip", static_cast<DWORD>(-1), Arg("t"), 0},
        {"SetItemTooltip", 9, Arg("t"), 1},
        {"DeleteItem", static_cast<DWORD>(-1), 0, 0},
        {"DeleteItem", 9, 0, 1},
        {"SetCurrentItem", static_cast<DWORD>(-2), 0, 0},
        {"SetItemText", Cell(0, 0), 0, 1},
        {"Sort", 4, 0, 1},
        {"ReverseSort", 4, 0, 1},
        {"SetNumbering", 1, 0, 1},
        {"NoSuchCommand", 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Cmd(c.command, c.a, c.b)) << c.command << " " << c.a;
    EXPECT_EQ(-7, out);
    EXPECT_STREQ("untouched", buffer);
    EXPECT_EQ("r0,r1,r2", Order()) << "nothing refused changed the rows";
    EXPECT_EQ(3, Get("GetItemCount"));
    EXPECT_EQ(1, Cmd("SetText", Arg("static text"))) << "the static text's commands come first";
}

TEST_F(ListTest, CellsAreAddressedByRowAndColumnHalves) {
    Load();
    // Row 7 and column 3 make the list eight rows and four columns large, with empty cells in
    // between.
    EXPECT_EQ(1, Cmd("SetItemText", Cell(7, 3), Arg("x")));
    EXPECT_EQ(8, Get("GetItemCount"));
    EXPECT_EQ(4, List().Data().ColumnCount());
    Cmd("SetItemText", Cell(2, 1), Arg(test::Ansi("이름 2.1").c_str()));
    char buffer[32] = {};
    EXPECT_EQ(1, Cmd("GetItemText", Cell(2, 1), Arg(buffer)));
    EXPECT_EQ(test::Ansi("이름 2.1"), buffer);
    // Row 5 was never written but lies within the count, so the command succeeds and overwrites
    // the buffer with an empty text.
    EXPECT_EQ(1, Cmd("GetItemText", Cell(5, 0), Arg(buffer)));
    EXPECT_STREQ("", buffer);

    // Data and selection flags are stored as given.
    EXPECT_EQ(1, Cmd("SetData", 10, 0xDEADBEEF));
    // SetData makes the row it addresses, here row 10, so the count becomes 11.
    EXPECT_EQ(11, Get("GetItemCount"));
    DWORD data = 0;
    EXPECT_EQ(1, Cmd("GetData", 10, Arg(&data)));
    EXPECT_EQ(0xDEADBEEFu, data);
    EXPECT_EQ(1, Cmd("Select", 4, 5));
    int flag = 0;
    EXPECT_EQ(1, Cmd("IsSelected", 4, Arg(&flag)));
    EXPECT_EQ(5, flag);
    EXPECT_EQ(1, Cmd("IsSelected", 3, Arg(&flag)));
    EXPECT_EQ(0, flag);
}

TEST_F(ListTest, ScrollingClampsAndReportsOnlyChanges) {
    Load();
    Fill(20);
    EXPECT_EQ(8, Get("GetCountPerPage"));
    // Drops what filling the list may have reported, so that the first step sees only its own
    // events.
    host.ClearNotifications();
    struct Step {
        const char* command;
        int value;
        int top;
        Events events;
    };
    // Each step goes on from the top index that the step before left. With 20 rows and 8 lines the
    // highest top is 12. ScrollPage moves by rows, so 1 goes from 0 to 1, and adding 0x7FFFFFFF to
    // 12 must not overflow. SetCurrentItem puts a row outside the view four lines down: row 8
    // gives top 4, while row 3 would give -1 and so gives 0.
    const Step steps[] = {
        {"SetPos", 50, 12, {"OnPosChanged(12)"}},
        {"SetPos", 12, 12, {}},
        {"SetPos", -3, 0, {"OnPosChanged(0)"}},
        {"ScrollPage", -1, 0, {}},
        {"ScrollPage", 1, 1, {"OnPosChanged(1)"}},
        {"ScrollPage", 30, 12, {"OnPosChanged(12)"}},
        {"SetPos", 0x7FFFFFFF, 12, {}},
        {"ScrollPage", 0x7FFFFFFF, 12, {}},
        {"SetCurrentItem", 3, 0, {"OnPosChanged(0)"}},
        {"SetCurrentItem", 7, 0, {}},
        {"SetCurrentItem", 8, 4, {"OnPosChanged(4)"}},
        {"SetCurrentItem", -1, 0, {"OnPosChanged(0)"}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(1, Cmd(s.command, static_cast<DWORD>(s.value))) << s.command << " " << s.value;
        EXPECT_EQ(s.top, Get("GetPos")) << s.command << " " << s.value;
        EXPECT_EQ(s.events, TakeEvents()) << s.command << " " << s.value;
    }
    EXPECT_EQ(-1, Get("GetCurrentItem"));

    // At the end of the list, deleting the last row moves the view up silently.
    Cmd("SetPos", 12);
    // Forgets the scroll to 12. With 19 rows left the highest top is 19 - 8 = 11, and this
    // correction must raise no event.
    host.ClearNotifications();
    EXPECT_EQ(1, Cmd("DeleteItem", 19));
    EXPECT_EQ(11, Get("GetPos"));
    EXPECT_EQ(Events{}, TakeEvents());
}

TEST_F(ListTest, SetCurrentItemCentresARowOutsideTheView) {
    Load();
    Fill(100);
    EXPECT_EQ(1, Cmd("SetCurrentItem", 30));
    // Row 30 lies outside rows 0 to 7, so the top becomes 30 - 4 = 26. Row 29 is then within 26 to
    // 33, and making it current scrolls nothing.
    EXPECT_EQ(26, Get("GetPos"));
    EXPECT_EQ(30, Get("GetCurrentItem"));
    EXPECT_EQ(1, Cmd("SetCurrentItem", 29));
    EXPECT_EQ(26, Get("GetPos"));
    // The current row follows its row, and ends when the row goes.
    Cmd("InsertItem", 0, Arg("new"));
    // Row 29 was pushed down by the insertion above it, so the same row is now found at 30.
    EXPECT_EQ(30, Get("GetCurrentItem"));
    // "new" holds the highest id, which the row appended next takes again:
    // that row does not become current in its place.
    Cmd("SetCurrentItem", 0);
    Cmd("DeleteItem", 0);
    EXPECT_EQ(-1, Get("GetCurrentItem"));
    Cmd("InsertItem", 100, Arg("again"));
    EXPECT_EQ(-1, Get("GetCurrentItem"));
}

TEST_F(ListTest, GetIndexFromPosFindsTheLineUnderY) {
    Load();
    Fill(10);
    Cmd("SetPos", 1);
    struct Case {
        int y;
        int row;
    };
    // The top index is 1, so y 10 to 21 is row 1 and y 22 begins row 2. At y 106 the ninth line
    // still answers row 9, although it is cut off by the List's bottom and not drawn. At y 118 the
    // row would be 10, which does not exist.
    const Case cases[] = {
        {kTop, 1},
        {kTop + kLine - 1, 1},
        {kTop + kLine, 2},
        {kTop + 8 * kLine, 9},
        {kTop + 9 * kLine, -1},
        {kTop - 1, -1},
        {-500, -1},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that an answer of -1 is one that the command wrote.
        int row = -77;
        EXPECT_EQ(1, Cmd("GetIndexFromPos", static_cast<DWORD>(c.y), Arg(&row)));
        EXPECT_EQ(c.row, row) << c.y;
    }
}

TEST_F(ListTest, OnlyWholeLinesAreDrawnAndSelectionFillsTheLine) {
    Load();
    Fill(12);
    Cmd("SetPos", 0);
    for (int r = 0; r < 12; ++r)
        Cmd("Select", static_cast<DWORD>(r), 1);
    // All twelve rows are selected, so a ninth line or a part of it would show in the selection
    // colour.
    test::Dib& painted = Painted();
    // Eight lines of 12 fill y 10..105; the ninth would end at 118 > 110.
    for (int line = 0; line < 8; ++line) {
        // The first and last pixel of each line's fill: its top left corner, and its bottom right
        // one at x 309.
        EXPECT_EQ(kSelected, painted.Pixel(kLeft, kTop + line * kLine)) << line;
        EXPECT_EQ(kSelected, painted.Pixel(kLeft + 299, kTop + line * kLine + kLine - 1)) << line;
    }
    EXPECT_FALSE(
        test::HasColor(painted, RECT{kLeft, kTop + 96, kLeft + 300, kTop + 100}, kSelected));
    const RECT below =
        test::FindInk(painted, RECT{kLeft, kTop + 96, kLeft + 300, kTop + 100}, kBack);
    // An area without ink comes back as an empty rectangle, whose left and right are equal.
    EXPECT_EQ(below.left, below.right) << "no text below the last whole line";
    // Outside the List nothing is filled.
    EXPECT_EQ(kBack, painted.Pixel(kLeft - 1, kTop));
    EXPECT_EQ(kBack, painted.Pixel(kLeft + 300, kTop));

    // Unselected rows show the background.
    Cmd("Select", 1, 0);
    EXPECT_FALSE(test::HasColor(Painted(), LineRect(1), kSelected));
}

TEST_F(ListTest, AShortListIsDrawnFromTheTopWhenTheListGrows) {
    // A List as tall as the window: it shows more lines once the window grows.
    Load("<Item name='list' type='List'><Position left='10' top='10' width='300' height='-100'/>"
         "<Font Size='10' Color='FFFFFF'/></Item>");
    Fill(12);
    Cmd("SetPos", 20);
    // Twelve rows in the eight lines of the first size allow a top of at most 12 - 8 = 4.
    EXPECT_EQ(4, Get("GetPos"));
    host.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 400));
    Painted();
    // All twelve rows fit into the taller List, so a top of 4 would leave room unused at the
    // bottom while hiding rows above.
    EXPECT_EQ(0, Get("GetPos"));
}

TEST_F(ListTest, TheCurrentRowHasItsOwnColour) {
    Load();
    Fill(3);
    Cmd("SetCurrentItem", 1);
    test::Dib& painted = Painted();
    // Each line must show its own colour and lack the other one. The second half of the check
    // catches a text colour carried over from one row to the next.
    EXPECT_TRUE(test::HasInk(painted, LineRect(0), kText, kBack));
    EXPECT_FALSE(test::HasInk(painted, LineRect(0), kCurrent, kBack));
    EXPECT_TRUE(test::HasInk(painted, LineRect(1), kCurrent, kBack));
    EXPECT_FALSE(test::HasInk(painted, LineRect(1), kText, kBack));
}

TEST_F(ListTest, NumberingIsAsWideAsTheRowCount) {
    Load();
    Fill(9);
    // The number is padded to the digits of the row count: one digit for 9 rows, two for 10 and
    // three for 120. Adding a row can therefore change the prefix of every row.
    EXPECT_EQ("1. ", List().NumberPrefix(0));
    Fill(1);
    EXPECT_EQ(" 1. ", List().NumberPrefix(0));
    EXPECT_EQ("10. ", List().NumberPrefix(9));
    Fill(110);
    EXPECT_EQ("  1. ", List().NumberPrefix(0));
    EXPECT_EQ(" 10. ", List().NumberPrefix(9));
    EXPECT_EQ("120. ", List().NumberPrefix(119));

    // The prefix is drawn before the first column, and only with numbering on.
    const test::FontProbe probe(test::Ansi("굴림"), 10);
    Cmd("SetPos", 0);
    // Row 0 reads "  1. r0" now. Its ink must end within three pixels of the measured width and
    // start after the two leading spaces, which leave no ink.
    const RECT numbered = test::FindInk(Painted(), LineRect(0), kBack);
    EXPECT_GT(numbered.right, kLeft + probe.Width("  1. r0") - 3);
    EXPECT_LE(numbered.right, kLeft + probe.Width("  1. r0"));
    EXPECT_GE(numbered.left, kLeft + probe.Width("  "));
    Cmd("SetNumbering", 0);
    const RECT plain = test::FindInk(Painted(), LineRect(0), kBack);
    // With numbering off the ink ends where "r0" alone would, so neither the number nor the room
    // for it is left.
    EXPECT_LE(plain.right, kLeft + probe.Width("r0"));
}

TEST_F(ListTest, ColumnsSplitTheLineAndShortenTheirTexts) {
    Load(ListXml("<column width='100'/><column1 width='0' align='right'/>"));
    const test::FontProbe probe(test::Ansi("굴림"), 10);
    // Numbering would put a prefix into the first column and change where its text is cut.
    Cmd("SetNumbering", 0);
    const std::string wide = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    Cmd("SetItemText", Cell(0, 0), Arg(wide.c_str()));
    Cmd("SetItemText", Cell(0, 1), Arg("end"));
    test::Dib& painted = Painted();
    // Column 0 is cut at 98 pixels, with "..." as measured.
    const RECT first = test::FindInk(painted, RECT{kLeft, kTop, kLeft + 100, kTop + kLine}, kBack);
    // The List keeps two pixels of a column free, so 100 leaves 98 for the text. The same function
    // and font give the shortened text to measure against.
    const std::string shown = FitTextWithEllipsis(probe.DC(), 98, wide, "...");
    ASSERT_EQ("...", shown.substr(shown.size() - 3));
    EXPECT_LE(first.right, kLeft + probe.Width(shown));
    EXPECT_GT(first.right, kLeft + probe.Width(shown) - 6);
    EXPECT_LE(first.right, kLeft + 98);
    // Column 1 starts at 100 and, right-aligned, ends at the List's right edge.
    const RECT second = test::FindInk(painted, RECT{kLeft + 100, kTop, 400, kTop + kLine}, kBack);
    // A width of 0 makes column 1 as wide as the List, which from 100 on would reach 100 pixels
    // past the right edge. The text must align to the List's edge instead.
    EXPECT_GT(second.left, kLeft + 300 - probe.Width("end") - 2);
    EXPECT_LE(second.right, kLeft + 300);

    // A reload's "left" does not undo the right alignment.
    Load(ListXml("<column width='100'/><column1 align='left'/>"));
    // The List outlives the reload with its columns. The new skin gives column 1 no width, so the
    // 0 from the first skin stays too.
    EXPECT_EQ(DT_RIGHT, List().Data().ColumnAt(1).m_nAlign);
    EXPECT_EQ(0, List().Data().ColumnAt(1).m_nWidth);
}

// Row and column are part of the text, so a cell drawn in the wrong place gives different pixels.
// The run of wide letters makes the texts too long for the narrower columns.
std::string CellText(int row, int column) {
    return "cell " + std::to_string(row) + "." + std::to_string(column) + " WWWWW";
}

// The texts of every column of every line in view, as numbered cells with
// their rectangles clipped at the List's right edge, and nothing outside the
// List: what a paint must show, whichever columns it skips. (A cell beyond
// the right edge has its left above its right, and text drawn into such a
// rectangle lands outside the List.)
void DrawEveryCell(HDC dc, const CSkinList& list, RECT layout) {
    // Saves the clip region and text colour that are changed below. RestoreDC with -1 brings back
    // this state, so the bitmap can be painted again without the clip.
    SaveDC(dc);
    IntersectClipRect(dc, layout.left, layout.top, layout.right, layout.bottom);
    const CSkinListData& data = list.Data();
    const int width = layout.right - layout.left;
    const int line = list.LineHeight();
    for (int row = list.TopIndex(); row < data.RowCount(); ++row) {
        const int lineTop = layout.top + (row - list.TopIndex()) * line;
        // Stops at the first line that does not fit whole, as the List's own drawing does.
        if (lineTop + line > layout.bottom)
            break;
        SetTextColor(dc, row == data.GetCurrentRow() ? kCurrent : kText);
        for (int column = 0; column < data.ColumnCount(); ++column) {
            const int left = layout.left + data.ColumnLeft(column, width);
            // Summed in 64 bits, so that a very large column width cannot overflow before the edge
            // is cut to the List's right side. The 2 is the gap between columns.
            const long long right =
                static_cast<long long>(left) + data.ColumnWidth(column, width) - 2;
            RECT cell{left, lineTop, static_cast<int>(std::min<long long>(right, layout.right)),
                      lineTop + line};
            std::string text = CellText(row, column);
            // The number is put in front before the text is shortened, because it uses up part of
            // the first column's width.
            if (column == 0)
                text = list.NumberPrefix(row) + text;
            text = FitTextWithEllipsis(dc, cell.right - cell.left, text, "...");
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &cell,
                      static_cast<UINT>(data.ColumnAt(column).m_nAlign) | DT_SINGLELINE |
                          DT_VCENTER | DT_NOPREFIX);
        }
    }
    RestoreDC(dc, -1);
}

// Lists the pixels line by line, so two results compare equal only if the same size was asked for
// in both.
std::vector<COLORREF> PixelsOf(const test::Dib& dib, int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(dib.Pixel(x, y));
    }
    return pixels;
}

TEST_F(ListTest, APaintDrawsInsideTheListWhatDrawingEveryColumnDraws) {
    // Columns inside, across and beyond the right edge, one of the List's
    // width less 250, and right-aligned and centred ones among them.
    Load(ListXml("<column width='120' align='center'/><column1 width='200' align='right'/>"
                 "<column2 width='150' align='right'/><column3 width='-250'/>"
                 "<column4 width='60' align='center'/>"));
    // The column lefts are 0, 120, 320, 470, 520, 580 and 730 in a List 300 wide. Column 1 crosses
    // the right edge, and columns 2 to 6 begin beyond it. Columns 5 and 6 are not in the skin and
    // take the default width.
    const int rows = 12;
    const int columns = 7;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            Cmd("SetItemText", Cell(row, column), Arg(CellText(row, column).c_str()));
    }
    // Row 4 is selected and row 5 is current. From top 3 both are in view, so the comparison
    // covers the selection fill and the second text colour as well.
    Cmd("Select", 4, 1);
    Cmd("SetCurrentItem", 5);
    Cmd("SetPos", 3);
    // Copied at once, because the next paint goes into the same bitmap.
    const std::vector<COLORREF> painted = PixelsOf(Painted(), 400, 200);

    // The same List without texts, and every cell drawn over it.
    for (int row = 0; row < rows; ++row) {
        // Empty texts keep the rows, columns and selection, so the List now paints only its
        // background and fills.
        for (int column = 0; column < columns; ++column)
            Cmd("SetItemText", Cell(row, column), Arg(""));
    }
    Cmd("SetNumbering", 0);
    test::Dib& blank = Painted();
    // Must give the same glyphs as the List's own font, since the two pictures are compared pixel
    // by pixel.
    const qv::UniqueFont font(CreateFontA(10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                          DEFAULT_CHARSET, 0, 0, 0, 0, test::Ansi("굴림").c_str()));
    {
        // The inner block ends the selection before the font is destroyed: GDI does not delete a
        // font that is still selected into a device context.
        qv::SelectionScope select(blank.DC(), font.get());
        // An opaque background would draw boxes over the fill of the selected row.
        SetBkMode(blank.DC(), TRANSPARENT);
        DrawEveryCell(blank.DC(), List(), RECT{kLeft, kTop, kLeft + 300, kTop + 100});
    }
    const std::vector<COLORREF> expected = PixelsOf(blank, 400, 200);
    // Counting the differences keeps a failure to one number instead of printing two lists of
    // 80000 colours.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < painted.size(); ++i)
        differing += painted[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(0u, differing);
    // The texts were drawn at all.
    EXPECT_NE(PixelsOf(Painted(), 400, 200), painted);
}

// The List's pixels in the window itself.
std::vector<COLORREF> WindowPixels(HWND window) {
    // Copies what the window shows now without asking it to paint, so a missed repaint stays
    // visible.
    test::Dib copy(400, 200);
    HDC dc = GetDC(window);
    BitBlt(copy.DC(), 0, 0, 400, 200, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    return PixelsOf(copy, 400, 200);
}

TEST_F(ListTest, ChangesOutsideTheViewAskForNoPaintAndThePaintShowsEveryChange) {
    struct Case {
        // Each change is made in a list of 40 rows. One above the view counts as drawn if it
        // shifts the rows in view, as an insertion or deletion does, while a changed cell there
        // does not. Growing to 100 rows widens the numbers from two digits to three, so every line
        // in view changes although the new cell is far below.
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    // 8 lines in view, rows 20..27 of 40 shown.
    const Case cases[] = {
        {"a row appended", [&] { Cmd("InsertItem", 40, Arg("new")); }, false},
        {"a row inserted above the view", [&] { Cmd("InsertItem", 3, Arg("new")); }, true},
        {"a row inserted in the view", [&] { Cmd("InsertItem", 25, Arg("new")); }, true},
        {"a cell below the view", [&] { Cmd("SetItemText", Cell(30, 1), Arg("x")); }, false},
        {"a cell above the view", [&] { Cmd("SetItemText", Cell(2, 0), Arg("x")); }, false},
        {"a cell in the view", [&] { Cmd("SetItemText", Cell(22, 1), Arg("x")); }, true},
        {"a cell making rows up to the hundredth",
         [&] { Cmd("SetItemText", Cell(99, 0), Arg("x")); }, true},
        {"a row below the view selected", [&] { Cmd("Select", 35, 1); }, false},
        {"a row in the view selected", [&] { Cmd("Select", 27, 1); }, true},
        {"a row below the view deleted", [&] { Cmd("DeleteItem", 39); }, false},
        {"a row above the view deleted", [&] { Cmd("DeleteItem", 0); }, true},
    };
    // A hidden window collects no update region, so GetUpdateRect would report nothing for any
    // change.
    ShowWindow(host.Handle(), SW_SHOWNA);
    for (const Case& c : cases) {
        Load();
        Cmd("DeleteItem", 0);
        // Loading again keeps the List's rows, so those of the case before have to be deleted one
        // by one.
        while (Get("GetItemCount") > 0)
            Cmd("DeleteItem", 0);
        Fill(40);
        Cmd("SetPos", 20);
        // Brings the window up to date with the 40 rows. Only then does an update region after the
        // change come from the change itself.
        UpdateWindow(host.Handle());
        ValidateRect(host.Handle(), nullptr);
        c.change();
        EXPECT_EQ(c.drawn, GetUpdateRect(host.Handle(), nullptr, FALSE) != 0) << c.what;
        // Paints only if something was invalidated. Where no paint was asked for, the window still
        // holds its old pixels, and these must equal a fresh paint all the same.
        UpdateWindow(host.Handle());
        EXPECT_EQ(PixelsOf(Painted(), 400, 200), WindowPixels(host.Handle())) << c.what;
    }
}

// A burst of changes in view asks for one paint, which shows them all; the
// first change after that paint asks again.
TEST_F(ListTest, ABurstOfChangesInViewIsDrawnAtTheNextPaint) {
    ShowWindow(host.Handle(), SW_SHOWNA);
    Load();
    Fill(10);
    UpdateWindow(host.Handle());
    const auto invalid = [&] { return GetUpdateRect(host.Handle(), nullptr, FALSE) != 0; };
    // The second round shows that a paint makes the List ask again. If it remembered its first
    // request for ever, this round's changes would never reach the window.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ValidateRect(host.Handle(), nullptr);
        Cmd("SetItemText", Cell(1, 0), Arg(round == 0 ? "first" : "third"));
        EXPECT_TRUE(invalid());
        Cmd("SetItemText", Cell(2, 1), Arg(round == 0 ? "second" : "fourth"));
        // Selects row 3 in the first round and clears it in the second, so that it is a real
        // change both times.
        Cmd("Select", 3, 1 - round);
        EXPECT_TRUE(invalid());
        UpdateWindow(host.Handle());
        // One UpdateWindow must settle all three changes and leave no further paint pending.
        EXPECT_FALSE(invalid());
        EXPECT_EQ(PixelsOf(Painted(), 400, 200), WindowPixels(host.Handle()));
    }
}

TEST_F(ListTest, GetItemTextLengthSizesTheBufferOfACell) {
    Load();
    Cmd("SetItemText", Cell(2, 1), Arg(test::Ansi("이름").c_str()));
    Cmd("SetItemText", Cell(0, 0), Arg("abc"));
    // The length counts bytes and the closing zero: "abc" needs 4. The empty cell (1, 1) lies
    // within three rows and two columns and needs 1. An answer of 0 means that there is no such
    // cell, as for row 3 or column 2.
    const struct {
        DWORD cell;
        int length;
    } cases[] = {
        {Cell(0, 0), 4}, {Cell(2, 1), static_cast<int>(test::Ansi("이름").size()) + 1},
        {Cell(1, 1), 1}, {Cell(3, 0), 0},
        {Cell(0, 2), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.length, Cmd("GetItemTextLength", c.cell)) << std::hex << c.cell;
}

// ListXml writes five children of its own, and the two column elements make seven. "column7"
// therefore stays unread, and column 7 keeps the default width of 150.
TEST_F(ListTest, ColumnElementsAreFoundByTheirNumberAmongTheChildren) {
    // Seven children: columns 0 to 6 can be read, column 7 cannot.
    Load(ListXml("<column3 width='33'/><column7 width='77'/>"));
    EXPECT_EQ(33, List().Data().ColumnAt(3).m_nWidth);
    EXPECT_EQ(150, List().Data().ColumnAt(7).m_nWidth);
}

TEST_F(ListTest, ALineHeightBelowOneShowsAnEmptyView) {
    // Size 10 gives lines of 12, so size -2 gives lines of 0. Any division by the line height has
    // to be guarded for the commands, the paint and the mouse messages below to get through.
    Load(ListXml("", "Size='-2'"));
    Fill(5);
    EXPECT_EQ(0, Get("GetCountPerPage"));
    int row = 0;
    Cmd("GetIndexFromPos", kTop + 5, Arg(&row));
    EXPECT_EQ(-1, row);
    Cmd("Select", 0, 1);
    EXPECT_FALSE(test::HasColor(Painted(), RECT{0, 0, 400, 200}, kSelected));
    EXPECT_EQ(1, Cmd("SetCurrentItem", 3));
    EXPECT_EQ(1, Cmd("ScrollPage", 1));
    // The points are given directly, since RowY counts in lines of 12. The drag past the bottom
    // would otherwise turn its distance into a number of rows.
    Mouse(WM_LBUTTONDOWN, 50, kTop + 5, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 50, kTop + 300, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 50, kTop + 300);
    EXPECT_EQ(5, Get("GetItemCount"));
}

// ---- mouse ----------------------------------------------------------------

TEST_F(ListTest, ClicksSelectAsTheirKeysSay) {
    struct Case {
        const char* what;
        const char* before;
        int anchor;
        int row;
        WPARAM keys;
        const char* after;
        int anchorAfter;
    };
    // The list has six rows, so row 7 stands for an empty line below them. A plain press on a row
    // that is part of a multi-selection changes nothing but the anchor, so that the rows can be
    // dragged. Shift selects from the anchor and leaves it, or takes the pressed row alone if
    // there is none. Ctrl with Shift moves only the anchor.
    const Case cases[] = {
        {"plain", "x.x...", 0, 3, 0, "...x..", 3},
        {"plain on the empty lines", "xx....", 0, 7, 0, "......", -1},
        {"plain in a multi-selection", "..xxx.", 2, 3, 0, "..xxx.", 3},
        {"shift from the anchor", "..x...", 2, 5, MK_SHIFT, "..xxxx", 2},
        {"shift back over the anchor", "..xxxx", 2, 0, MK_SHIFT, "xxx...", 2},
        {"shift without anchor", "x.....", -1, 4, MK_SHIFT, "....x.", -1},
        {"shift on the empty lines", "x.....", 0, 7, MK_SHIFT, "......", -1},
        {"ctrl adds", "x.....", 0, 5, MK_CONTROL, "x....x", 5},
        {"ctrl removes", "x....x", 0, 5, MK_CONTROL, "x.....", 5},
        {"ctrl and shift", "x.....", 0, 5, MK_CONTROL | MK_SHIFT, "x.....", 5},
        {"other buttons do not count", "x.....", 0, 5, MK_CONTROL | MK_RBUTTON | MK_MBUTTON,
         "x....x", 5},
    };
    Load();
    Fill(6);
    for (const Case& c : cases) {
        SelectOnly(c.before);
        // The anchor is set in the row store itself. List() returns a List that is not const, so
        // casting away the const of its accessor is allowed here.
        CSkinListData& data = const_cast<CSkinListData&>(List().Data());
        data.SetAnchorRow(c.anchor);
        host.ClearNotifications();
        Press(c.row, c.keys);
        EXPECT_EQ(c.after, Selection()) << c.what;
        EXPECT_EQ(c.anchorAfter, data.GetAnchorRow()) << c.what;
        // Exactly one event for each press, even where the selection comes out as it was.
        EXPECT_EQ(Events{"OnSelectedChanged(0)"}, TakeEvents()) << c.what;
        // Releases 40 pixels lower. A release near the press would count as a click and could
        // reduce the selection.
        Mouse(WM_LBUTTONUP, 50, RowY(c.row) + 40, c.keys);
    }
}

TEST_F(ListTest, AReleaseWherePressedReducesAMultiSelection) {
    Load();
    Fill(10);
    SelectOnly("..xxx.....");
    host.ClearNotifications();
    Press(3);
    EXPECT_EQ(host.Handle(), GetCapture());
    // Two pixels from the press still counts as the same place. The press reported one event, and
    // the release that reduces the selection reports the second.
    Mouse(WM_LBUTTONUP, 50, RowY(3) + 2);
    EXPECT_EQ("...x......", Selection());
    EXPECT_EQ((Events{"OnSelectedChanged(0)", "OnSelectedChanged(0)"}), TakeEvents());
    EXPECT_EQ(nullptr, GetCapture());

    // Three pixels away the selection stays.
    SelectOnly("..xxx.....");
    Press(3);
    // RowY is the middle of a line of 12, so three pixels lower is still row 3. The distance
    // decides here, not the row.
    Mouse(WM_LBUTTONUP, 50, RowY(3) + 3);
    EXPECT_EQ("..xxx.....", Selection());

    // So does a release of the right button, after a right press.
    Mouse(WM_RBUTTONDOWN, 50, RowY(3), MK_RBUTTON);
    EXPECT_EQ("..xxx.....", Selection());
    // The right button captures the mouse as well, and its release has to give the capture back.
    EXPECT_EQ(host.Handle(), GetCapture());
    Mouse(WM_RBUTTONUP, 50, RowY(3));
    EXPECT_EQ("..xxx.....", Selection());
    EXPECT_EQ(nullptr, GetCapture());

    // A press outside the List does nothing and captures nothing.
    host.ClearNotifications();
    // x 350 is right of the List, which ends at 310, though still inside the host window.
    Mouse(WM_LBUTTONDOWN, 350, RowY(3), MK_LBUTTON);
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(Events{}, TakeEvents());
}

TEST_F(ListTest, DraggingMovesTheSelectedRowsKeepingTheirGaps) {
    Load();
    for (const char* text : {"a", "b", "c", "d", "e"})
        Cmd("InsertItem", static_cast<DWORD>(Get("GetItemCount")), Arg(text));
    SelectOnly(".x.x.");
    Press(1);
    // The pointer goes down one row, so "b" and "d" each move down by one, from 1 and 3 to 2 and
    // 4. "c" and "e" fill the places they left.
    Mouse(WM_MOUSEMOVE, 50, RowY(2), MK_LBUTTON);
    EXPECT_EQ("a,c,b,e,d", Order());
    EXPECT_EQ("..x.x", Selection());
    // Further down the last selected row is already at the end.
    Mouse(WM_MOUSEMOVE, 50, RowY(4), MK_LBUTTON);
    EXPECT_EQ("a,c,b,e,d", Order());
    // Back up by two: clamped where the first selected row reaches the top.
    Mouse(WM_MOUSEMOVE, 50, RowY(0), MK_LBUTTON);
    // "b" and "d" go up together from 2 and 4 to 0 and 2. The gap of one row between them stays.
    EXPECT_EQ("b,a,d,c,e", Order());
    Mouse(WM_LBUTTONUP, 50, RowY(0));
    EXPECT_EQ("x.x..", Selection()) << "a drag keeps the selection";

    // A move in one go by two, clamped to one.
    SelectOnly(".x.x.");
    // The order is now b, a, d, c, e, with "a" and "c" selected and "c" current.
    Cmd("SetCurrentItem", 3);
    Press(1);
    Mouse(WM_MOUSEMOVE, 50, RowY(3), MK_LBUTTON);
    // "c" at 3 can go down by only one of the two rows asked for, so "a" moves by one as well and
    // the gap is kept.
    EXPECT_EQ("b,d,a,e,c", Order());
    EXPECT_EQ(4, Get("GetCurrentItem")) << "the current row moves with its row";
    Mouse(WM_LBUTTONUP, 50, RowY(3));
}

TEST_F(ListTest, DraggingBelowTheListScrollsOneRowPerMove) {
    Load();
    Fill(12);
    Press(1);
    host.ClearNotifications();
    // The same point is sent six times: each move below the List takes the row one further, from 1
    // to 7, and scrolls as long as it can. Twelve rows in eight lines allow a top of 4, so the
    // last two moves report no scrolling.
    for (int i = 0; i < 6; ++i)
        Mouse(WM_MOUSEMOVE, 50, kTop + 100 + 5, MK_LBUTTON);
    EXPECT_EQ(7, List().Data().FirstSelected());
    EXPECT_EQ("r1", List().Data().GetCellText(7, 0));
    EXPECT_EQ(4, Get("GetPos"));
    EXPECT_EQ((Events{"OnPosChanged(1)", "OnPosChanged(2)", "OnPosChanged(3)", "OnPosChanged(4)"}),
              TakeEvents());
    // Above the List: back up one row per move.
    Mouse(WM_MOUSEMOVE, 50, kTop - 5, MK_LBUTTON);
    EXPECT_EQ(6, List().Data().FirstSelected());
    EXPECT_EQ(3, Get("GetPos"));
    // Beside the List nothing moves.
    Mouse(WM_MOUSEMOVE, 400 - 1, RowY(6), MK_LBUTTON);
    EXPECT_EQ(6, List().Data().FirstSelected());
    // A release far outside the List still ends the drag, because the capture brings it there.
    Mouse(WM_LBUTTONUP, 50, kTop + 300);
    EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(ListTest, DoubleClickReportsTheRowUnderThePointer) {
    Load();
    Fill(3);
    host.ClearNotifications();
    // Only the first of the three lies on a row. The second is on an empty line below row 2, and
    // the third is right of the List.
    Mouse(WM_LBUTTONDBLCLK, 50, RowY(2), MK_LBUTTON);
    Mouse(WM_LBUTTONDBLCLK, 50, RowY(5), MK_LBUTTON);
    Mouse(WM_LBUTTONDBLCLK, 350, RowY(1), MK_LBUTTON);
    EXPECT_EQ(Events{"OnDblClk(2)"}, TakeEvents());
    EXPECT_EQ("...", Selection()) << "the double-click itself selects nothing";

    // A hidden List reports nothing.
    Cmd("Show", 0);
    Mouse(WM_LBUTTONDBLCLK, 50, RowY(2), MK_LBUTTON);
    EXPECT_EQ(Events{}, TakeEvents());
}

// The text of the tool that the host window has with id 0, removed so that
// the next look starts afresh; "" when there is none.
std::string TakeTool(HWND host, RECT* rect = nullptr) {
    test::Tool tool;
    // Answers "" for no tool, so a tool with an empty text would look the same.
    if (!test::TakeTool(g_hToolTip, host, tool))
        return "";
    if (rect != nullptr)
        *rect = tool.rect;
    return tool.text;
}

TEST_F(ListTest, EachRowShowsItsOwnTooltipOrItsFirstCell) {
    // The item has a tooltip text of its own, which must not appear in place of a row's tooltip or
    // first cell.
    Load(ListXml("", "Size='10'", " tooltip='item tip'"));
    Fill(3);
    ASSERT_TRUE(IsWindow(g_hToolTip));
    Cmd("SetItemTooltip", 1, Arg("second row"));
    Mouse(WM_MOUSEMOVE, 40, RowY(1));
    RECT rect{};
    EXPECT_EQ("second row", TakeTool(host.Handle(), &rect));
    // The tool's rectangle starts at the pointer, not at the row's corner, and has the List's
    // width and one line's height: 40 + 300 = 340.
    EXPECT_EQ(40, rect.left);
    EXPECT_EQ(RowY(1), rect.top);
    EXPECT_EQ(340, rect.right);
    EXPECT_EQ(RowY(1) + kLine, rect.bottom);
    // Without a tooltip of its own, the first cell, without the number.
    Mouse(WM_MOUSEMOVE, 40, RowY(2));
    EXPECT_EQ("r2", TakeTool(host.Handle()));
    // Outside the List, and below its rows, no tool is registered.
    Mouse(WM_MOUSEMOVE, 350, RowY(1));
    EXPECT_EQ("", TakeTool(host.Handle()));
    Mouse(WM_MOUSEMOVE, 40, RowY(5));
    EXPECT_EQ("", TakeTool(host.Handle()));
    // A null text takes the row's own tooltip away, so the move shows the first cell again.
    Cmd("SetItemTooltip", 1, 0);
    Mouse(WM_MOUSEMOVE, 40, RowY(1));
    EXPECT_EQ("r1", TakeTool(host.Handle()));
    Cmd("Show", 0);
    Mouse(WM_MOUSEMOVE, 40, RowY(1));
    EXPECT_EQ("", TakeTool(host.Handle()));
}

// ---- host handlers that call back -----------------------------------------

class ListCallbackTest : public ListTest {
  protected:
    // Runs the gesture with a handler that does `act` on the first
    // notification of that event.
    void OnFirst(const std::string& event, std::function<void()> act) {
        // Every gesture starts from the top of the list.
        host.SetOnNotify(nullptr);
        // The old handler is removed first, because this scroll may raise OnPosChanged itself and
        // would set it off before the gesture begins.
        Cmd("SetPos", 0);
        host.SetOnNotify([this, event, act, done = false](const test::Notification& n) mutable {
            if (done || n.event != event)
                return;
            // Set before act runs. What act does may raise the same event again from inside, and
            // the rest of the gesture may too; the handler must not act twice.
            done = true;
            ++fired;
            act();
        });
    }
    void Reload() { EXPECT_EQ(1, QuorvaReload(handle, dir.Write("skin.xml", skinText).c_str())); }
    void ReloadWithoutList() {
        EXPECT_EQ(1, QuorvaReload(handle, WriteSkin("other.xml", "<Item name='other'/>").c_str()));
    }
    void Destroy() {
        EXPECT_EQ(1, QuorvaDestroy(handle));
        // From here on the window's messages no longer go to the destroyed skin, so the rest of
        // the gesture can still be sent.
        handle = 0;
    }
    void Sort() { EXPECT_EQ(1, QuorvaSendCommand(handle, "list", "ReverseSort", 0, 0)); }

    void SetUp() override {
        // The base class connects the window to the skin, so it has to come before the skin is
        // loaded.
        ListTest::SetUp();
        skinText = "<Quorva><Layout>" + ListXml() + "</Layout></Quorva>";
        Load();
        Fill(12);
    }

    // Each gesture that raises the event, run to its end. Its points are
    // taken first: the handler may take the List away.
    void Gesture(const std::string& event) {
        const int y2 = RowY(2);
        const int y3 = RowY(3);
        if (event == "OnSelectedChanged") {
            // The press raises the event. The drag and the release then reach a List that the
            // handler may have reloaded, sorted or destroyed.
            Mouse(WM_LBUTTONDOWN, 50, y2, MK_LBUTTON);
            Mouse(WM_MOUSEMOVE, 50, y3, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, 50, y3);
        } else if (event == "OnPosChanged") {
            // The moves lie 50 pixels below the List, so each one drags the row down and scrolls.
            // This needs the top at 0, which OnFirst sees to.
            Mouse(WM_LBUTTONDOWN, 50, y2, MK_LBUTTON);
            for (int i = 0; i < 3; ++i)
                Mouse(WM_MOUSEMOVE, 50, kTop + 150, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, 50, kTop + 150);
        } else {
            Mouse(WM_LBUTTONDBLCLK, 50, y2, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, 50, y2);
        }
    }

    std::string skinText;
    int fired = 0;
};

TEST_F(ListCallbackTest, HandlersMayReloadDestroyOrSortFromEveryEvent) {
    // Freed memory is overwritten, so code that still uses a List or skin after its destruction
    // meets a filler pattern and not its old, plausible contents.
    ASSERT_TRUE(test::FreedMemoryIsPoisoned());
    int expected = 0;
    for (const char* event : {"OnSelectedChanged", "OnPosChanged", "OnDblClk"}) {
        SCOPED_TRACE(event);
        // Reloading the same file keeps the List and its rows.
        OnFirst(event, [this] { Reload(); });
        Gesture(event);
        // Compares with a running total, so a handler that did not run, or ran twice, fails at the
        // gesture where it happened.
        EXPECT_EQ(++expected, fired) << "the handler ran";
        EXPECT_EQ(12, Get("GetItemCount"));
        // The press captured the mouse before or while the handler ran, and the reload must not
        // leave that capture behind.
        EXPECT_EQ(nullptr, GetCapture());

        // Sorting reorders the rows under the gesture.
        OnFirst(event, [this] { Sort(); });
        Gesture(event);
        EXPECT_EQ(++expected, fired) << "the handler ran";
        EXPECT_EQ(12, Get("GetItemCount"));
        EXPECT_EQ(nullptr, GetCapture());

        // A reload that drops the List: it lives until the message returns.
        OnFirst(event, [this] { ReloadWithoutList(); });
        Gesture(event);
        EXPECT_EQ(++expected, fired) << "the handler ran";
        // The gesture has run to its end by now, so the name must no longer lead to the dropped
        // List.
        EXPECT_EQ(nullptr, Skin().Items().Find("list"));
        EXPECT_EQ(nullptr, GetCapture()) << "the dropped List gave its capture back";

        // Destroying the skin from the handler.
        Load();
        // The List was dropped by the reload before, so the loaded one has to be filled again.
        Fill(12);
        OnFirst(event, [this] { Destroy(); });
        Gesture(event);
        EXPECT_EQ(++expected, fired) << "the handler ran";
        // Shows that Destroy ran inside the event, since nothing else in the gesture resets the
        // handle.
        EXPECT_EQ(0u, handle);
        EXPECT_EQ(nullptr, GetCapture());
        // Removed before the next load and fill, so that their notifications do not reach this
        // handler.
        host.SetOnNotify(nullptr);
        // The handle is 0, so this creates a new skin, and the next event starts with twelve rows
        // again.
        Load();
        Fill(12);
    }
}

} // namespace
