// The button: its images through normal, over, held and clicked, the
// sequences that click and those that do not, and the repeat while held.
#include "ControlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::Event;

// Each image has a colour of its own, so one pixel is enough to tell which image is drawn.
constexpr COLORREF kNormal = RGB(200, 0, 0);
constexpr COLORREF kOver = RGB(0, 200, 0);
constexpr COLORREF kDown = RGB(0, 0, 200);
// Must stay equal to the transparent='FF00FF' that Button writes; red 255, green 0, blue 255 is
// the same colour.
constexpr COLORREF kKey = RGB(255, 0, 255);

// The button lies at (10, 10), 20 x 10; its left 4 columns are the key
// colour in every image.
std::string Button(const std::string& name = "btn", const std::string& more = "",
                   const std::string& keepEvent = "") {
    // An empty keepEvent leaves the attribute out altogether, so passing "" tests a button without
    // KeepEvent. With "TRUE" the last element reads <MouseDown bitmap='down' KeepEvent='TRUE'/>.
    return test::ItemXml(name, "button", 10, 10, 20, 10,
                         "<BGround bitmap='normal' transparent='FF00FF'/>"
                         "<MouseOver bitmap='over'/><MouseDown bitmap='down'" +
                             (keepEvent.empty() ? "" : " KeepEvent='" + keepEvent + "'") + "/>" +
                             more);
}

// Here x counts from the image's own left edge. With the item at 10, client columns 10 to 13 are
// key colour, which is why the tests use x = 11 for a key pixel and x = 20 for an opaque one.
COLORREF Keyed(int x, COLORREF color) {
    return x < 4 ? kKey : color;
}

class ButtonTest : public test::ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The swatches have to be set before the first Load, because Load writes them into the
        // skin file. They end up side by side in one bitmap, at x = 0, 20 and 40.
        SetSwatches({
            {"normal", 20, 10, [](int x, int) { return Keyed(x, kNormal); }},
            {"over", 20, 10, [](int x, int) { return Keyed(x, kOver); }},
            {"down", 20, 10, [](int x, int) { return Keyed(x, kDown); }},
        });
    }

    // The button's look, read from an opaque pixel.
    COLORREF Look() const { return Pixel(20, 15); }
};

TEST_F(ButtonTest, ImagesFollowTheMouseAndAReleaseOnTheButtonClicksOnce) {
    Load(Button());
    EXPECT_EQ(kNormal, Look());
    Move(20, 15);
    EXPECT_EQ(kOver, Look());
    Down(20, 15);
    EXPECT_EQ(kDown, Look());
    EXPECT_TRUE(Events().empty());
    // Released one pixel away from the press: a click needs both on the button, not on the same
    // point.
    Up(21, 16);
    // The pointer is still over the button: the over image after the click.
    EXPECT_EQ(kOver, Look());
    // The whole list is compared, so a second click or any other notification would fail as well.
    EXPECT_EQ(std::vector<std::string>{Event("btn", "OnClick")}, Events());
    Move(100, 50);
    EXPECT_EQ(kNormal, Look());
    // The key colour shows the black background through it.
    EXPECT_EQ(RGB(0, 0, 0), Pixel(11, 15));
    EXPECT_EQ(1u, Events().size());
}

TEST_F(ButtonTest, SequencesThatEndWithoutAClick) {
    struct Step {
        UINT message;
        int x;
        int y;
        UINT keys;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"press, off and back with the button held, release",
         {{WM_LBUTTONDOWN, 20, 15, MK_LBUTTON},
          {WM_MOUSEMOVE, 100, 50, MK_LBUTTON},
          {WM_MOUSEMOVE, 20, 15, MK_LBUTTON},
          {WM_LBUTTONUP, 20, 15, 0}}},
        {"press outside, move in held, release",
         {{WM_LBUTTONDOWN, 100, 50, MK_LBUTTON},
          {WM_MOUSEMOVE, 20, 15, MK_LBUTTON},
          {WM_LBUTTONUP, 20, 15, 0}}},
        {"press and release outside",
         {{WM_LBUTTONDOWN, 100, 50, MK_LBUTTON}, {WM_LBUTTONUP, 100, 50, 0}}},
        {"press inside, release outside",
         {{WM_LBUTTONDOWN, 20, 15, MK_LBUTTON}, {WM_LBUTTONUP, 100, 50, 0}}},
        {"press on a key-colour pixel",
         {{WM_LBUTTONDOWN, 11, 15, MK_LBUTTON}, {WM_LBUTTONUP, 20, 15, 0}}},
        {"release on a key-colour pixel",
         {{WM_LBUTTONDOWN, 20, 15, MK_LBUTTON}, {WM_LBUTTONUP, 11, 15, 0}}},
        {"press without MK_LBUTTON", {{WM_LBUTTONDOWN, 20, 15, 0}, {WM_LBUTTONUP, 20, 15, 0}}},
        {"release with MK_LBUTTON still set",
         {{WM_LBUTTONDOWN, 20, 15, MK_LBUTTON}, {WM_LBUTTONUP, 20, 15, MK_LBUTTON}}},
        {"right button", {{WM_RBUTTONDOWN, 20, 15, MK_RBUTTON}, {WM_RBUTTONUP, 20, 15, 0}}},
        {"a move over it in between clears the press",
         {{WM_LBUTTONDOWN, 20, 15, MK_LBUTTON},
          {WM_MOUSEMOVE, 20, 15, 0},
          {WM_LBUTTONUP, 20, 15, 0}}},
    };
    for (const Case& c : cases) {
        // Cleared ahead of the load, so a notification raised by the load itself would also fail
        // the case.
        host.ClearNotifications();
        // Each case starts from a fresh load, which clears the pressed state.
        Load(Button());
        // Sent directly and not through Down and Up, because the cases choose their own message
        // and key flags, even ones that contradict each other.
        for (const Step& s : c.steps)
            host.Send(s.message, s.keys, MAKELPARAM(s.x, s.y));
        EXPECT_TRUE(Events().empty()) << c.what;
    }
}

TEST_F(ButtonTest, WithoutOverAndDownImagesTheNormalImageStays) {
    Load(test::ItemXml("plain", "button", 10, 10, 20, 10, "<BGround bitmap='normal'/>"));
    Move(20, 15);
    EXPECT_EQ(kNormal, Look());
    Down(20, 15);
    EXPECT_EQ(kNormal, Look());
    Up(20, 15);
    EXPECT_EQ(kNormal, Look());
    EXPECT_EQ(std::vector<std::string>{Event("plain", "OnClick")}, Events());
}

TEST_F(ButtonTest, LeavingTheWindowEndsThePress) {
    Load(Button());
    Down(20, 15);
    Leave();
    EXPECT_EQ(kNormal, Look());
    // Capture left behind would keep mouse messages coming to this window after the press is over.
    EXPECT_EQ(nullptr, GetCapture());
    // A press begun outside the window and released over the button.
    Up(20, 15);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ButtonTest, AHiddenButtonTakesNoPressAndHidingEndsOne) {
    Load(Button());
    Command("btn", "Show", 0);
    Move(20, 15);
    Down(20, 15);
    // Shown again between press and release: neither the move nor the press made while hidden may
    // have been remembered, so the normal image is drawn and the release does not click.
    Command("btn", "Show", 1);
    EXPECT_EQ(kNormal, Look());
    Up(20, 15);
    EXPECT_TRUE(Events().empty());

    Down(20, 15);
    Command("btn", "Show", 0);
    // The button is visible again by the time of the release, so only the hiding in between can
    // have ended the press.
    Command("btn", "Show", 1);
    EXPECT_EQ(kNormal, Look());
    Up(20, 15);
    EXPECT_TRUE(Events().empty());
}

class RepeatTest : public ButtonTest {
  protected:
    // Pumps the message loop for that long and returns the clicks it brought.
    int ClicksWhilePumping(DWORD ms) {
        // Takes the difference of two counts, so clicks recorded before the call do not matter.
        const int before = Count(Event("rep", "OnClick"));
        test::PumpFor(ms);
        return Count(Event("rep", "OnClick")) - before;
    }
};

TEST_F(RepeatTest, AHeldButtonRepeatsUntilReleasedAndTheReleaseClicksOnceMore) {
    // Both spellings must repeat: the value is matched without regard to case.
    for (const char* keep : {"TRUE", "true"}) {
        host.ClearNotifications();
        Load(Button("rep", "", keep));
        Down(20, 15);
        // The first repeat comes with the timer, not with the press.
        EXPECT_EQ(0, Count(Event("rep", "OnClick"))) << keep;
        // The bounds below are wide on purpose: timer messages arrive unevenly on a busy machine,
        // so only a rough rate can be checked.
        const int repeats = ClicksWhilePumping(700);
        EXPECT_GE(repeats, 2) << keep;
        EXPECT_LE(repeats, 8) << keep;
        Up(20, 15);
        // The release adds its own click to the repeats: after 5 repeats the total must be 6.
        EXPECT_EQ(repeats + 1, Count(Event("rep", "OnClick"))) << keep;
        EXPECT_EQ(0, ClicksWhilePumping(300)) << keep;
        // KillTimer succeeds only for a timer that exists, so FALSE shows that the button had
        // already removed its own. The timer's id is the item's address.
        EXPECT_FALSE(KillTimer(host.Handle(), ItemId("rep"))) << keep;
    }
}

TEST_F(RepeatTest, EveryReleaseAndAMoveOffTheButtonEndTheRepeat) {
    struct Case {
        const char* what;
        UINT message;
        int x;
        int y;
        int clicks;
    };
    const Case cases[] = {
        {"move off", WM_MOUSEMOVE, 100, 50, 0},
        {"release off the button", WM_LBUTTONUP, 100, 50, 0},
        {"release on a key-colour pixel", WM_LBUTTONUP, 11, 15, 0},
    };
    for (const Case& c : cases) {
        Load(Button("rep", "", "TRUE"));
        Down(20, 15, MK_LBUTTON);
        // Waits until the first repeat has come, at most a second, so each case is known to
        // interrupt a running timer.
        test::PumpFor(1000, [&] { return Count(Event("rep", "OnClick")) > 0; });
        ASSERT_GT(Count(Event("rep", "OnClick")), 0) << c.what;
        host.ClearNotifications();
        // The move carries MK_LBUTTON because the button is still held; only leaving the item may
        // stop the repeat here.
        host.Send(c.message, c.message == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(0, ClicksWhilePumping(300)) << c.what;
        EXPECT_FALSE(KillTimer(host.Handle(), ItemId("rep"))) << c.what;
    }
}

TEST_F(RepeatTest, AHeldButtonHoldsTheCaptureSoThatTheReleaseReachesIt) {
    Load(Button("rep", "", "TRUE"));
    Down(20, 15);
    EXPECT_EQ(host.Handle(), GetCapture());
    EXPECT_GE(ClicksWhilePumping(500), 2);
    // The point (150, 90) is inside the 200 x 100 client area but far off the button, which ends
    // at (30, 20).
    Up(150, 90);
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(0, ClicksWhilePumping(300));
}

TEST_F(RepeatTest, OtherKeepEventValuesDoNotRepeat) {
    // The empty string makes Button omit the attribute, so the last round covers a button without
    // KeepEvent.
    for (const char* keep : {"yes", "1", ""}) {
        Load(Button("rep", "", keep));
        Down(20, 15);
        EXPECT_EQ(0, ClicksWhilePumping(350)) << keep;
        Up(20, 15);
        EXPECT_EQ(1, Count(Event("rep", "OnClick"))) << keep;
        // Count looks at everything recorded so far, so the next round's expected 1 needs an empty
        // list.
        host.ClearNotifications();
    }
}

TEST_F(RepeatTest, AReloadDuringTheHoldEndsTheRepeat) {
    Load(Button("rep", "", "TRUE"));
    Down(20, 15);
    test::PumpFor(1000, [&] { return Count(Event("rep", "OnClick")) > 0; });
    Load(Button("rep", "", "TRUE"));
    // Drops the repeats from before the reload; whatever is recorded from here on comes from the
    // reloaded skin.
    host.ClearNotifications();
    EXPECT_EQ(0, ClicksWhilePumping(300));
    // The reload ended the press too.
    Up(20, 15);
    EXPECT_TRUE(Events().empty());
}

} // namespace
