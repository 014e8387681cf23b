// The item rectangle resolved against the client size.
#include "ItemFixture.h"

namespace {

using namespace itemtest;

// Checks how declared positions turn into layout rectangles, at load time and again on WM_SIZE.
// Both tests load items through the fixture and compare LayoutRect as text; the expected values
// belong to a 500 x 100 client.
TEST_F(ItemTest, PositionResolvesAgainstTheClientSize) {
    struct Case {
        const char* position;
        RECT expected;
    };
    // Only negative offsets count from the far edge, so left 0 stays 0, but a size of 0 means the
    // full client: 10 + 500 = 510.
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
    // Ignored sizes come before accepted ones, so a wrongly used 300 x 50 would show as left 200
    // instead of 400.
    Size(SIZE_MINIMIZED, 300, 50);
    EXPECT_EQ(Describe({400, 70, 480, 90}), Describe(a.LayoutRect()));
    Size(SIZE_RESTORED, 300, 50);
    EXPECT_EQ(Describe({200, 20, 280, 40}), Describe(a.LayoutRect()));
    Size(SIZE_MAXHIDE, 600, 80);
    EXPECT_EQ(Describe({200, 20, 280, 40}), Describe(a.LayoutRect()));
    Size(SIZE_MAXIMIZED, 600, 80);
    EXPECT_EQ(Describe({500, 50, 580, 70}), Describe(a.LayoutRect()));
}

} // namespace
