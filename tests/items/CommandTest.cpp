// The commands every item answers.
#include "ItemFixture.h"

namespace {

using namespace itemtest;

// Alignment centres the bitmap's size inside the declared rectangle, one axis at a time. The
// bitmap is 20 x 10: across, 10 to 60 leaves 30 spare, so left is 10 + 15 = 25 and right 45; down,
// 10 to 50 leaves 30 spare, giving 25 to 35. An item without a bitmap has nothing to centre and
// reports its declared rectangle.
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
    const Case cases[] = {
        {"plain", {10, 10, 60, 50}},
        {"across", {25, 10, 45, 50}},
        {"down", {10, 25, 60, 35}},
        {"both", {25, 25, 45, 35}},
    };
    for (const Case& c : cases) {
        // Filled with values no case expects, so a command that returns 1 without writing is
        // noticed.
        RECT r{-7, -7, -7, -7};
        EXPECT_EQ(1, skin.SendCommand(c.item, "GetRect", Arg(&r), 0)) << c.item;
        EXPECT_EQ(Describe(c.expected), Describe(r)) << c.item;
    }
    EXPECT_EQ(0, skin.SendCommand("both", "GetRect", 0, 0));
}

// The first argument sets the left edge and the second the right one. Zero leaves its edge alone,
// so 0, 0 succeeds and changes nothing, and an edge cannot be moved to 0 this way.
TEST_F(ItemTest, SetSplitterPosMovesTheDeclaredAndTheLayoutEdges) {
    Load("<Item name='a'><Position left='10' top='0' width='50' height='10'/></Item>");
    const CSkinItem& a = Item("a");
    EXPECT_EQ(1, skin.SendCommand("a", "SetSplitterPos", 0, 0));
    Size(SIZE_RESTORED, 500, 100);
    EXPECT_EQ(Describe({10, 0, 60, 10}), Describe(a.LayoutRect()));

    // The lower-case name is deliberate: command names are matched without regard to case.
    EXPECT_EQ(1, skin.SendCommand("a", "setsplitterpos", 20, 0));
    EXPECT_EQ(Describe({20, 0, 60, 10}), Describe(a.LayoutRect()));
    EXPECT_EQ(1, skin.SendCommand("a", "SetSplitterPos", 0, 90));
    EXPECT_EQ(Describe({20, 0, 90, 10}), Describe(a.LayoutRect()));
    // The declared rectangle moved too, so a new size keeps the edges.
    Size(SIZE_RESTORED, 500, 100);
    EXPECT_EQ(Describe({20, 0, 90, 10}), Describe(a.LayoutRect()));
}

// The zero is this command's normal result, not a failure, so callers cannot use it to detect
// success. Any nonzero argument shows the item, as the 5 below does.
TEST_F(ItemTest, ShowStoresItsFlagAndReturnsZero) {
    Load("<Item name='a'><Position left='0' top='0' width='10' height='10'/>"
         "<BGround color='00FF00'/></Item>");
    const CSkinItem& a = Item("a");
    test::Dib dib(500, 100);
    EXPECT_EQ(0, skin.SendCommand("a", "Show", 0, 0));
    EXPECT_FALSE(a.IsVisible());
    skin.Paint(dib.DC());
    EXPECT_EQ(kBlack, dib.Pixel(5, 5));

    EXPECT_EQ(0, skin.SendCommand("a", "SHOW", 5, 0));
    EXPECT_TRUE(a.IsVisible());
    skin.Paint(dib.DC());
    EXPECT_EQ(kGreen, dib.Pixel(5, 5));
}

// The item's address is written through the first argument. Since the result is zero with or
// without a pointer, the written value is the sole sign of success.
TEST_F(ItemTest, QueryInterfaceHandsOutTheItemAndReturnsZero) {
    Load("<Item name='a'/>");
    void* out = nullptr;
    EXPECT_EQ(0, skin.SendCommand("a", "QueryInterface", Arg(&out), 0));
    EXPECT_EQ(static_cast<void*>(&Item("a")), out);
    EXPECT_EQ(0, skin.SendCommand("a", "QueryInterface", 0, 0));
}

} // namespace
