// The toggle: its state images, the host's choice of state, the image
// lookup with sparse hover images, and the index kept or reset by a reload.
#include "ControlFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using test::Event;

// Each state has its own colour for each look, so one pixel tells both the state and whether the
// plain, hover or pressed image is shown.
constexpr COLORREF kState0 = RGB(200, 0, 0);
constexpr COLORREF kState1 = RGB(0, 200, 0);
constexpr COLORREF kState2 = RGB(0, 0, 200);
constexpr COLORREF kOver0 = RGB(200, 200, 0);
constexpr COLORREF kOver1 = RGB(0, 200, 200);
constexpr COLORREF kOver2 = RGB(200, 0, 200);
constexpr COLORREF kDown0 = RGB(100, 0, 0);
constexpr COLORREF kDown1 = RGB(0, 100, 0);

// The toggle lies at (10, 10), 20 x 10.
std::string Toggle(const std::string& content, const std::string& name = "tog") {
    return test::ItemXml(name, "toggle", 10, 10, 20, 10, content);
}

// An element without a number belongs to state 0. The capitals of "BGROUND1" check that element
// names match in any case, and state 2 has no pressed image on purpose.
const char kThreeStates[] = "<bground bitmap='s0'/><BGROUND1 bitmap='s1'/><bground2 bitmap='s2'/>"
                            "<MouseOver bitmap='o0'/><MouseOver1 bitmap='o1'/>"
                            "<MouseOver2 bitmap='o2'/>"
                            "<MouseDown bitmap='d0'/><MouseDown1 bitmap='d1'/>";

// Loads a skin with one toggle as a rule, drives it with mouse messages and "SetIndex", and reads
// the result as a colour, an index and the list of events.
class ToggleTest : public test::ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        SetSwatches({{"s0", 20, 10, kState0},
                     {"s1", 20, 10, kState1},
                     {"s2", 20, 10, kState2},
                     {"o0", 20, 10, kOver0},
                     {"o1", 20, 10, kOver1},
                     {"o2", 20, 10, kOver2},
                     {"d0", 20, 10, kDown0},
                     {"d1", 20, 10, kDown1}});
    }

    // Reads a point inside the toggle, which covers columns 10 to 29 and rows 10 to 19. The mouse
    // tests use the same point.
    COLORREF Look() const { return Pixel(20, 15); }
    int Index() const { return Query("tog", "GetIndex"); }
    void Click() const {
        Down(20, 15);
        Up(20, 15);
    }
};

TEST_F(ToggleTest, AClickReportsTheStateShownAndTheHostChoosesTheNext) {
    Load(Toggle(kThreeStates));
    EXPECT_EQ(kState0, Look());
    Move(20, 15);
    EXPECT_EQ(kOver0, Look());
    Down(20, 15);
    EXPECT_EQ(kDown0, Look());
    Up(20, 15);
    EXPECT_EQ(kOver0, Look());
    // The click changes nothing by itself: the index stays 0 until the host sends "SetIndex".
    EXPECT_EQ(0, Index());
    EXPECT_EQ(std::vector<std::string>{Event("tog", "OnClick", 0)}, Events());

    EXPECT_EQ(1, Command("tog", "SetIndex", 1));
    // The pointer is still on the toggle, yet "SetIndex" shows the plain image of the new state.
    // The hover image returns with the next mouse event, here the release.
    EXPECT_EQ(kState1, Look());
    Down(20, 15);
    EXPECT_EQ(kDown1, Look());
    Up(20, 15);
    EXPECT_EQ(kOver1, Look());
    Move(100, 50);
    EXPECT_EQ(kState1, Look());
    EXPECT_EQ(1, Index());

    // State 2 has no pressed image: the press shows what was there.
    Command("tog", "SetIndex", 2);
    Down(20, 15);
    EXPECT_EQ(kState2, Look());
    Up(20, 15);
    EXPECT_EQ(kOver2, Look());
    EXPECT_EQ((std::vector<std::string>{Event("tog", "OnClick", 0), Event("tog", "OnClick", 1),
                                        Event("tog", "OnClick", 2)}),
              Events());
}

TEST_F(ToggleTest, SetIndexTakesTheValueModuloTheNumberOfStates) {
    Load(Toggle(kThreeStates) +
         test::ItemXml("two", "toggle", 40, 10, 20, 10,
                       "<bground bitmap='s0'/><bground1 bitmap='s1'/>") +
         test::ItemXml("none", "toggle", 70, 10, 20, 10, "<bground bitmap='nothing'/>"));
    struct Case {
        const char* item;
        DWORD value;
        int index;
    };
    // The value is taken as unsigned: 4294967295 is divisible by 3 and gives 0 for three states,
    // and 1 for two. As a signed -1 it would leave a negative remainder. The item without states
    // must not divide by its count of 0, but still answers 1.
    const Case cases[] = {
        {"tog", 1, 1},
        {"tog", 5, 2},
        {"tog", 4294967295u, 0},
        {"tog", 3, 0},
        {"two", 4294967295u, 1},
        {"two", 2, 0},
        {"two", 7, 1},
        // Without states nothing changes.
        {"none", 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(1, Command(c.item, "SetIndex", c.value)) << c.item << " " << c.value;
        EXPECT_EQ(c.index, Query(c.item, "GetIndex")) << c.item << " " << c.value;
    }
    EXPECT_EQ(0, Command("tog", "GetIndex", 0));
    EXPECT_EQ(0, Command("tog", "NoSuchCommand", 1));
    // The base commands come first.
    RECT r{};
    EXPECT_EQ(1, Command("tog", "GetRect", test::Arg(&r)));
    // The right edge is the position plus the width, 10 + 20.
    EXPECT_EQ(30, r.right);
}

TEST_F(ToggleTest, StatesEndAtTheFirstGapOrMissingImage) {
    struct Case {
        const char* content;
        int states;
    };
    // State numbers must run on from 0 without a break. State 3 is lost because 2 is absent, and
    // state 2 is lost because the image of 1 cannot be found. The order of the elements does not
    // matter.
    const Case cases[] = {
        {"<bground bitmap='s0'/><bground1 bitmap='s1'/><bground3 bitmap='s2'/>", 2},
        {"<bground bitmap='s0'/><bground1 bitmap='missing'/><bground2 bitmap='s2'/>", 1},
        {"<bground2 bitmap='s2'/><bground bitmap='s0'/><bground1 bitmap='s1'/>", 3},
        // A later element of the same state replaces the earlier one.
        {"<bground bitmap='s0'/><bground bitmap='s1'/>", 1},
    };
    for (const Case& c : cases) {
        Load(Toggle(c.content));
        // "SetIndex" with the number of states wraps to state 0.
        Command("tog", "SetIndex", static_cast<DWORD>(c.states - 1));
        EXPECT_EQ(c.states - 1, Index()) << c.content;
        Command("tog", "SetIndex", static_cast<DWORD>(c.states));
        EXPECT_EQ(0, Index()) << c.content;
    }
    // Belongs to the last case, where s1 replaced s0 as the image of state 0.
    EXPECT_EQ(kState1, Look());
}

TEST_F(ToggleTest, AHoverImageShowsOnlyForAnIndexBelowTheEntriesOfItsMap) {
    Load(Toggle("<bground bitmap='s0'/><bground1 bitmap='s1'/><bground2 bitmap='s2'/>"
                "<MouseOver1 bitmap='o1'/><MouseOver2 bitmap='o2'/>"));
    // The map holds the keys 1 and 2, so its size is 2 and index 2 fails the test against it.
    // After the lookup of index 0 the size is 3 and the same index passes, so the result depends
    // on the order of these steps.
    Command("tog", "SetIndex", 2);
    // Two hover entries: index 2 is not below them.
    Move(20, 15);
    EXPECT_EQ(kState2, Look());
    // Moves off the toggle so that the next move enters it again and looks the hover image up
    // anew.
    Move(100, 50);
    Command("tog", "SetIndex", 0);
    // Looking up index 0 adds an empty entry for it, which shows nothing...
    Move(20, 15);
    EXPECT_EQ(kState0, Look());
    Move(100, 50);
    // ...and makes index 2 fall below the entries.
    Command("tog", "SetIndex", 2);
    Move(20, 15);
    EXPECT_EQ(kOver2, Look());
}

TEST_F(ToggleTest, SequencesThatEndWithoutAClick) {
    // A step has no row, since the loop sends each one at row 15. Column 20 is on the toggle and
    // column 100 is off it.
    struct Step {
        UINT message;
        int x;
        UINT keys;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // A click needs a press on the toggle with the button flag set, a pointer that stays on it,
    // and a release with the flag cleared. Each case breaks one of these; coming back before the
    // release does not revive the press.
    const Case cases[] = {
        {"press inside, move outside, release inside",
         {{WM_LBUTTONDOWN, 20, MK_LBUTTON},
          {WM_MOUSEMOVE, 100, MK_LBUTTON},
          {WM_LBUTTONUP, 20, 0}}},
        {"press outside, move inside held, release",
         {{WM_LBUTTONDOWN, 100, MK_LBUTTON},
          {WM_MOUSEMOVE, 20, MK_LBUTTON},
          {WM_LBUTTONUP, 20, 0}}},
        {"press without MK_LBUTTON", {{WM_LBUTTONDOWN, 20, 0}, {WM_LBUTTONUP, 20, 0}}},
        {"release with MK_LBUTTON",
         {{WM_LBUTTONDOWN, 20, MK_LBUTTON}, {WM_LBUTTONUP, 20, MK_LBUTTON}}},
        {"press, leave the window, release",
         {{WM_LBUTTONDOWN, 20, MK_LBUTTON}, {WM_MOUSELEAVE, 0, 0}, {WM_LBUTTONUP, 20, 0}}},
    };
    for (const Case& c : cases) {
        Load(Toggle(kThreeStates));
        host.ClearNotifications();
        for (const Step& s : c.steps)
            host.Send(s.message, s.keys, MAKELPARAM(s.x, 15));
        EXPECT_TRUE(Events().empty()) << c.what;
    }
}

TEST_F(ToggleTest, AReloadKeepsAnIndexInRangeAndResetsOneBeyondTheNewStates) {
    Load(Toggle(kThreeStates));
    Command("tog", "SetIndex", 1);
    Load(Toggle("<bground bitmap='s0'/><bground1 bitmap='s1'/>"));
    // Index 1 is still below the new count of 2 and is kept. Index 2 in the next part is not, and
    // falls back to 0 rather than to the last state.
    EXPECT_EQ(1, Index());
    EXPECT_EQ(kState1, Look());

    Load(Toggle(kThreeStates));
    Command("tog", "SetIndex", 2);
    Load(Toggle("<bground bitmap='s0'/><bground1 bitmap='s1'/>"));
    // The index follows what is shown, also for the host's next click.
    EXPECT_EQ(0, Index());
    EXPECT_EQ(kState0, Look());
    host.ClearNotifications();
    Click();
    EXPECT_EQ(std::vector<std::string>{Event("tog", "OnClick", 0)}, Events());

    // A reload without states leaves nothing to report either.
    Command("tog", "SetIndex", 1);
    Load(Toggle("<bground bitmap='missing'/>"));
    // With no states left, even the index 1 that was valid before the load goes back to 0.
    EXPECT_EQ(0, Index());
}

TEST_F(ToggleTest, AHiddenToggleTakesNoMouseInput) {
    Load(Toggle(kThreeStates));
    Command("tog", "Show", 0);
    Move(20, 15);
    Down(20, 15);
    Up(20, 15);
    Command("tog", "Show", 1);
    // The mouse events sent while hidden leave no trace: the plain image shows, not the hover one,
    // although the pointer was last on the toggle.
    EXPECT_EQ(kState0, Look());

    // Hiding ends a press: the release once shown again is no click.
    Down(20, 15);
    Command("tog", "Show", 0);
    Command("tog", "Show", 1);
    EXPECT_EQ(kState0, Look());
    Up(20, 15);
    EXPECT_TRUE(Events().empty());
    // The press that was cut short by hiding must not leave the mouse captured either.
    EXPECT_EQ(nullptr, GetCapture());
}

} // namespace
