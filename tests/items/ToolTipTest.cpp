// Tooltips registered with the shared tooltip window.
#include "ItemFixture.h"
#include "ToolTip.h"

#include <commctrl.h>

#include <functional>
#include <vector>

namespace {

using namespace itemtest;

// The tools that the host window registered with the shared tooltip window,
// as "text@rectangle", removed from it so that the next look starts afresh.
std::vector<std::string> TakeTools(HWND host) {
    std::vector<std::string> tools;
    test::Tool tool;
    // Each successful take removes the tool it returns, so the loop ends when the host has none
    // left. The bound of 100 keeps a tool that cannot be removed from hanging the test.
    for (int guard = 0; guard < 100 && test::TakeTool(g_hToolTip, host, tool); ++guard)
        tools.push_back(tool.text + "@" + Describe(tool.rect));
    return tools;
}

TEST_F(ItemTest, TheToolTipIsRegisteredOnMouseMovesOverAVisibleItem) {
    Load("<Item name='a' tooltip='from skin'><Position left='10' top='10' width='30' "
         "height='20'/></Item>"
         "<Item name='b'><Position left='100' top='10' width='30' height='20'/></Item>");
    ASSERT_TRUE(IsWindow(g_hToolTip));
    using Tools = std::vector<std::string>;
    // Sends one mouse move and returns the tools it registered. TakeTools empties the host's tools
    // each time, so every expectation sees the effect of its own move alone.
    const auto move = [&](int x, int y) {
        LRESULT result = 0;
        EXPECT_EQ(0, skin.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y), &result));
        return TakeTools(host.Handle());
    };

    // The point (5, 5) lies over neither item, and (110, 15) lies over "b", which has no tooltip
    // text yet. Over "a" the rectangle is left 10, top 10, right 10 + 30 and bottom 10 + 20.
    EXPECT_EQ(Tools{}, move(5, 5));
    EXPECT_EQ(Tools{}, move(110, 15));
    EXPECT_EQ(Tools{"from skin@10,10,40,30"}, move(20, 15));

    EXPECT_EQ(0, skin.SendCommand("b", "SetToolTip", Arg("set later"), 0));
    EXPECT_EQ(0, skin.SendCommand("b", "Show", 0, 0));
    // "b" has its text by now but is hidden, so the move must register nothing.
    EXPECT_EQ(Tools{}, move(110, 15));

    skin.SendCommand("b", "Show", 1, 0);
    // A null text leaves the tooltip as it was: the move below still finds "set later".
    EXPECT_EQ(0, skin.SendCommand("b", "SetToolTip", 0, 0));
    EXPECT_EQ(Tools{"set later@100,10,130,30"}, move(110, 15));
}

// Counts the tools of every window in the shared tooltip window, so the tests compare it with a
// count taken earlier and not with a fixed number.
int ToolCount() {
    return static_cast<int>(SendMessageA(g_hToolTip, TTM_GETTOOLCOUNT, 0, 0));
}

TEST_F(ItemTest, MovesOverItemsKeepOneToolPerWindowAndTheSkinsDestructionRemovesIt) {
    Load("<Item name='a' tooltip='first'><Position left='10' top='10' width='30' height='20'/>"
         "</Item><Item name='b' tooltip='second'><Position left='100' top='10' width='30' "
         "height='20'/></Item>");
    TakeTools(host.Handle());
    // Taken after the host's own tools are removed, so that the tool registered by the moves shows
    // as exactly one more.
    const int before = ToolCount();
    LRESULT result = 0;
    // Even steps lie over "a" and odd ones over "b", so the item under the pointer changes with
    // each of the 1000 moves. The last step, 999, is odd.
    for (int i = 0; i < 1000; ++i)
        skin.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(i % 2 == 0 ? 20 : 110, 15), &result);
    EXPECT_EQ(before + 1, ToolCount());
    // The last move was over "b": the one tool took its rectangle and text.
    EXPECT_EQ(std::vector<std::string>{"second@100,10,130,30"}, TakeTools(host.Handle()));

    // TakeTools has just removed the tool. A fresh move registers one again, so that Destroy has
    // something to remove.
    skin.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 15), &result);
    ASSERT_EQ(before + 1, ToolCount());
    skin.Destroy();
    EXPECT_EQ(before, ToolCount());
}

TEST_F(ItemTest, RemovingAWindowsToolsAlsoDropsThoseOfWindowsThatAreGone) {
    // This test loads no skin, so it asks for the shared tooltip window itself.
    CreateSharedToolTip();
    // Made with new so that the window can go in the middle of the test while its tools are still
    // registered.
    auto* gone = new test::HostWindow(10, 10);
    const RECT r{0, 0, 5, 5};
    SetToolTip(gone->Handle(), 0, r, "orphan", nullptr);
    SetToolTip(gone->Handle(), 7, r, "row", nullptr);
    const int withOrphans = ToolCount();
    delete gone;
    // The call names the host's window, not the gone one, yet both orphans, ids 0 and 7, must
    // leave the count.
    RemoveToolTips(host.Handle());
    EXPECT_EQ(withOrphans - 2, ToolCount());
}

TEST_F(ItemTest, AnItemsToolIsWithdrawnWhenItIsHiddenOrRetired) {
    const std::string tipped = "<Item name='a' tooltip='tip'><Position left='10' top='10' "
                               "width='30' height='20'/></Item>";
    const std::string other = "<Item name='b' tooltip='other'><Position left='100' top='10' "
                              "width='30' height='20'/></Item>";
    // "a" stands alone in Layout1, so hiding layout 1 hides it while "b" in the other layout
    // stays.
    const std::string layout1 = "<Quorva>" + std::string(kBitmaps) + "<Layout>" + other +
                                "</Layout><Layout1>" + tipped + "</Layout1></Quorva>";
    struct Case {
        const char* how;
        std::function<void()> hide;
    };
    // The lambdas capture by reference and run later, in the loop, after the skin has been loaded
    // for their case.
    const Case cases[] = {
        {"Show 0", [&] { skin.SendCommand("a", "Show", 0, 0); }},
        {"layout hidden", [&] { skin.ShowLayout(1, 0); }},
        // The first reload still sees the name from the other layout.
        {"reload that drops it", [&] { Load(other), Load(other); }},
        {"failed reload", [&] { EXPECT_EQ(0, skin.Load((dir / "missing.xml").c_str())); }},
        {"reload that hides it",
         [&] { Load("<Item name='a' tooltip='tip'><Position left='10' top='10' width='30' "
                    "height='20' show='false'/></Item>"); }},
    };
    for (const Case& c : cases) {
        // Every case starts from the same two layouts, whatever the case before it hid, dropped or
        // failed to load.
        ASSERT_EQ(1, test::LoadSkin(skin, host, dir.Write("layout1.xml", layout1)));
        LRESULT result = 0;
        skin.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 15), &result);
        ASSERT_EQ(std::vector<std::string>{"tip@10,10,40,30"}, TakeTools(host.Handle()));
        // The check above took the tool away, so the move is repeated. Without it the last
        // expectation would hold even if hiding withdrew nothing.
        skin.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 15), &result);
        c.hide();
        EXPECT_EQ(std::vector<std::string>{}, TakeTools(host.Handle())) << c.how;
    }
}

TEST_F(ItemTest, HidingAnItemLeavesTheToolOfTheItemThatSetItLast) {
    Load("<Item name='a' tooltip='first'><Position left='10' top='10' width='30' height='20'/>"
         "</Item><Item name='b' tooltip='second'><Position left='100' top='10' width='30' "
         "height='20'/></Item>");
    LRESULT result = 0;
    // "a" sets the tool first and "b" then takes it over, so hiding "a" must not withdraw what now
    // belongs to "b".
    skin.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 15), &result);
    skin.OnMessage(WM_MOUSEMOVE, 0, MAKELPARAM(110, 15), &result);
    skin.SendCommand("a", "Show", 0, 0);
    EXPECT_EQ(std::vector<std::string>{"second@100,10,130,30"}, TakeTools(host.Handle()));
}

} // namespace
