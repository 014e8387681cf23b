// Presses and drags of every item type that takes the mouse, ended in every
// way but a release on the item: the capture lost in each of its four ways,
// the pointer gone, the item hidden, dropped or destroyed, also from inside
// its own notifications. After each end the item reports nothing more and
// follows no hover.
#include "ControlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test::Event;

// Each image is one flat colour, so a single pixel tells which image an item shows.
constexpr COLORREF kNormal = RGB(200, 0, 0);
constexpr COLORREF kOver = RGB(0, 200, 0);
constexpr COLORREF kDown = RGB(0, 0, 200);
constexpr COLORREF kTrack = RGB(90, 90, 0);
constexpr COLORREF kThumb = RGB(240, 240, 240);

const std::string kImages = "<BGround bitmap='normal'/><MouseOver bitmap='over'/>";

// A repeating button, a toggle, a menu button, a slider (0..90 over 100
// pixels with a 10 pixel thumb) and a List of two lines.
const std::string kControls =
    test::ItemXml("rep", "button", 10, 10, 20, 10,
                  kImages + "<MouseDown bitmap='down' KeepEvent='TRUE'/>") +
    test::ItemXml("tog", "toggle", 40, 10, 20, 10,
                  "<bground bitmap='normal'/><MouseOver bitmap='over'/>"
                  "<MouseDown bitmap='down'/>") +
    test::ItemXml("menu", "MenuButton", 70, 10, 20, 10, kImages + "<MouseDown bitmap='down'/>") +
    test::ItemXml("sld", "slider", 0, 40, 100, 20, "<bground bitmap='track'/><Thumb bitmap='th'/>") +
    test::ItemXml("list", "List", 0, 70, 200, 24,
                  "<BGround color='000000'/><Font Size='10' Color='FFFFFF'/>");

// The List starts at y 70 and is 24 high, so its two lines take 12 pixels each; 76 and 88 are
// their middles.
constexpr int kListRow0 = 76;
constexpr int kListRow1 = 88;

// The using-declarations make these members public because the lambdas in the tables below stand
// outside the class and reach them through a PressTest&.
class PressTest : public test::ControlTest {
  public:
    using ControlTest::Command;
    using ControlTest::Count;
    using ControlTest::Down;
    using ControlTest::Events;
    using ControlTest::handle;
    using ControlTest::host;
    using ControlTest::Move;
    using ControlTest::Pixel;
    using ControlTest::Query;
    using ControlTest::Up;

  protected:
    void SetUp() override {
        ControlTest::SetUp();
        SetSwatches({{"normal", 20, 10, kNormal},
                     {"over", 20, 10, kOver},
                     {"down", 20, 10, kDown},
                     {"track", 100, 20, kTrack},
                     {"th", 10, 8, kThumb}});
    }
    void TearDown() override {
        // A failed ASSERT can leave the capture held or the window disabled, so both are undone
        // before the base class tears down.
        if (GetCapture() != nullptr)
            ReleaseCapture();
        EnableWindow(host.Handle(), TRUE);
        ControlTest::TearDown();
    }

    // Called again for each case, so that it starts from slider position 0, rows r0 to r4 and no
    // recorded events.
    void LoadControls() {
        Load(kControls);
        Command("sld", "SetRange", 0, 90);
        Command("sld", "SetPos", 0);
        Command("sld", "SetPos", 0);
        for (int i = 0; i < 5; ++i) {
            const std::string text = "r" + std::to_string(i);
            Command("list", "InsertItem", static_cast<DWORD>(i), test::Arg(text.c_str()));
        }
        // Whatever the commands above reported is dropped, so that Events() begins with the press.
        host.ClearNotifications();
    }

  public:
    // Joins the five row texts in their current order, so that a drag shows as a changed string.
    std::string Rows() const {
        std::string out;
        for (int i = 0; i < 5; ++i) {
            char text[16] = "";
            // The row goes in the high word: row 2 is passed as 0x20000.
            Command("list", "GetItemText", static_cast<DWORD>(i) << 16, test::Arg(text));
            out += (i ? "," : "") + std::string(text);
        }
        return out;
    }
    // Compares the count before and after pumping, so clicks made earlier do not matter; only
    // those arriving within the wait are returned.
    int Clicks(DWORD ms) {
        const int before = Count(Event("rep", "OnClick"));
        test::PumpFor(ms);
        return Count(Event("rep", "OnClick")) - before;
    }
};

// How an item is pressed, what it reports when the press ends, and a check
// that it follows neither a hover without the button nor one with it.
struct Control {
    const char* name;
    std::function<void(PressTest&)> press;
    // Added to what the press itself had already reported; empty for an item whose press ends in
    // silence.
    std::vector<std::string> endEvents;
    // The string names the case in failure messages.
    std::function<void(PressTest&, const std::string&)> afterEnd;
};

std::vector<Control> Controls() {
    return {
        {"repeating button", [](PressTest& t) { t.Down(20, 15); }, {},
         [](PressTest& t, const std::string& how) {
             // The button repeats while held, so a timer that outlived the press would add clicks
             // during this wait.
             EXPECT_EQ(0, t.Clicks(350)) << how;
             EXPECT_EQ(kNormal, t.Pixel(20, 15)) << how;
             t.Move(20, 15);
             t.Up(20, 15);
             // Counts the whole case, so neither the press, the wait nor the late release over the
             // button may have clicked.
             EXPECT_EQ(0, t.Count(Event("rep", "OnClick"))) << how;
         }},
        {"toggle", [](PressTest& t) { t.Down(50, 15); }, {},
         [](PressTest& t, const std::string& how) {
             EXPECT_EQ(kNormal, t.Pixel(50, 15)) << how;
             t.Up(50, 15);
             EXPECT_EQ(0, t.Count(Event("tog", "OnClick"))) << how;
         }},
        {"menu button", [](PressTest& t) { t.Down(80, 15); }, {},
         [](PressTest& t, const std::string& how) {
             EXPECT_EQ(kNormal, t.Pixel(80, 15)) << how;
             t.Up(80, 15);
             EXPECT_EQ(0, t.Count(Event("menu", "OnClick"))) << how;
         }},
        {"slider",
         [](PressTest& t) { t.Down(30, 45); },
         {Event("sld", "OnPosChanged", 25), Event("sld", "OnMouseUp", 25)},
         [](PressTest& t, const std::string& how) {
             t.Move(94, 45);
             t.Move(70, 45, MK_LBUTTON);
             // The thumb is centred on the pointer and has 90 pixels of travel for 90 steps, so
             // the press at x 30 gave 30 - 5 = 25. A drag still alive would have followed the move
             // to x 70 and given 65.
             EXPECT_EQ(25, t.Query("sld", "GetPos")) << how;
             // "SetPos" is answered again.
             t.Command("sld", "SetPos", 60);
             EXPECT_EQ(60, t.Query("sld", "GetPos")) << how;
         }},
        {"List",
         [](PressTest& t) { t.Down(50, kListRow0); },
         {},
         [](PressTest& t, const std::string& how) {
             t.Move(50, kListRow1);
             t.Move(50, kListRow1, MK_LBUTTON);
             t.Move(50, 99, MK_LBUTTON);
             EXPECT_EQ("r0,r1,r2,r3,r4", t.Rows()) << how;
         }},
    };
}

// The four ways the window loses the capture under a press.
struct CaptureLoss {
    const char* how;
    std::function<void(PressTest&)> lose;
};

// Runs each item through each loss. Comparing the complete event list, not just its tail, is what
// proves that the end is reported once and nothing else comes with it.
TEST_F(PressTest, LosingTheCaptureEndsThePressOfEveryItemOnce) {
    test::HostWindow other(10, 10);
    // The losses reach the window by different messages: SetCapture and ReleaseCapture make the
    // system send WM_CAPTURECHANGED, while disabling a window sends it WM_CANCELMODE.
    const CaptureLoss losses[] = {
        {"another window's SetCapture", [&](PressTest&) { SetCapture(other.Handle()); }},
        {"ReleaseCapture", [](PressTest&) { ReleaseCapture(); }},
        {"WM_CANCELMODE", [](PressTest& t) { t.host.Send(WM_CANCELMODE, 0, 0); }},
        {"the window disabled", [](PressTest& t) { EnableWindow(t.host.Handle(), FALSE); }},
    };
    for (const Control& control : Controls()) {
        for (const CaptureLoss& loss : losses) {
            const std::string how = std::string(control.name) + ", " + loss.how;
            LoadControls();
            control.press(*this);
            // Without the capture there would be nothing to lose, and the case would pass without
            // testing anything.
            ASSERT_EQ(host.Handle(), GetCapture()) << how;
            // Taken before the loss because a press can report events of its own, as the slider
            // does.
            const std::vector<std::string> pressed = Events();
            loss.lose(*this);
            std::vector<std::string> ended = pressed;
            ended.insert(ended.end(), control.endEvents.begin(), control.endEvents.end());
            EXPECT_EQ(ended, Events()) << how;
            // Done after the events are compared, so that this clean-up cannot supply an end that
            // the loss itself failed to cause. The window is then enabled again for the checks
            // that follow.
            if (GetCapture() == host.Handle())
                ReleaseCapture();
            EnableWindow(host.Handle(), TRUE);
            control.afterEnd(*this, how);
            // The other window keeps the capture during afterEnd and gives it up here, before the
            // next case presses.
            if (GetCapture() == other.Handle())
                ReleaseCapture();
        }
    }
}

// The wheel message has a wParam of 0, so it carries no MK_LBUTTON and tells the skin that the
// button is already up.
TEST_F(PressTest, AMessageShowingTheButtonUpEndsThePress) {
    for (const Control& control : Controls()) {
        LoadControls();
        control.press(*this);
        const std::vector<std::string> pressed = Events();
        // The release happened where the window did not see it.
        host.Send(WM_MOUSEWHEEL, 0, MAKELPARAM(150, 5));
        std::vector<std::string> ended = pressed;
        ended.insert(ended.end(), control.endEvents.begin(), control.endEvents.end());
        EXPECT_EQ(ended, Events()) << control.name;
        // No release reached the window, so the skin must have given the capture back by itself.
        EXPECT_EQ(nullptr, GetCapture()) << control.name;
        control.afterEnd(*this, control.name);
    }
}

// The host takes the capture before the press, so the skin finds it already set. The release at
// (150, 5) is outside the items and ends the press, but must not release a capture that the skin
// did not take.
TEST_F(PressTest, ACaptureTheHostTookStaysWithTheHost) {
    for (const Control& control : Controls()) {
        LoadControls();
        SetCapture(host.Handle());
        control.press(*this);
        host.Send(WM_LBUTTONUP, 0, MAKELPARAM(150, 5));
        EXPECT_EQ(host.Handle(), GetCapture()) << control.name;
        ReleaseCapture();
    }
}

TEST_F(PressTest, LeavingTheWindowEndsPressesButNotAListDrag) {
    LoadControls();
    // Two presses without a release between them, so that one Leave has both the button and the
    // slider to end.
    Down(20, 15);
    Down(30, 45);
    Leave();
    EXPECT_EQ(0, Clicks(350));
    EXPECT_EQ(Event("sld", "OnMouseUp", 25), Events().back());
    // This release is over the button, where it would click if the press were still remembered.
    Up(20, 15);
    EXPECT_EQ(0, Count(Event("rep", "OnClick")));

    // The List goes on dragging outside the window, and the release ends it.
    Down(50, kListRow0);
    Leave();
    Move(50, kListRow1, MK_LBUTTON);
    EXPECT_EQ("r1,r0,r2,r3,r4", Rows());
    Up(50, kListRow1);
    EXPECT_EQ(nullptr, GetCapture());
}

// The items are hidden for the presses and drags but shown again before the releases, so a press
// wrongly remembered while hidden would surface as a click.
TEST_F(PressTest, HiddenItemsTakeNoPressNorDrag) {
    LoadControls();
    for (const char* item : {"rep", "tog", "menu", "sld", "list"})
        Command(item, "Show", 0);
    Down(20, 15);
    Down(50, 15);
    Down(80, 15);
    Down(30, 45);
    Down(50, kListRow0);
    EXPECT_EQ(nullptr, GetCapture());
    // On a visible slider a drag to x 70 would set 65, and the next move would swap the List's
    // first two rows.
    Move(70, 45, MK_LBUTTON);
    Move(50, kListRow1, MK_LBUTTON);
    for (const char* item : {"rep", "tog", "menu", "sld", "list"})
        Command(item, "Show", 1);
    Up(20, 15);
    Up(50, 15);
    Up(80, 15);
    EXPECT_EQ(0, Clicks(300));
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(0, Query("sld", "GetPos"));
    EXPECT_EQ("r0,r1,r2,r3,r4", Rows());
    // Starts at -1 so that a command which leaves it untouched cannot pass for "not selected".
    int selected = -1;
    Command("list", "IsSelected", 0, test::Arg(&selected));
    EXPECT_EQ(0, selected);

    // Items of a hidden layout take none either.
    Load("", "<Layout1>" + test::ItemXml("late", "button", 10, 10, 20, 10, kImages) + "</Layout1>");
    // Hides layout 1, whose button covers the point pressed next.
    QuorvaShowLayout(handle, 1, 0);
    Down(20, 15);
    Up(20, 15);
    EXPECT_TRUE(Events().empty());
}

// What a host's handler does to the item from inside its notification.
struct Retirement {
    const char* how;
    std::function<void(PressTest&)> retire;
};

// Each moment makes an item send a notification, and the handler retires the item before that call
// returns. The code that sent it then resumes with its item gone and must neither notify again nor
// keep the capture.
TEST_F(PressTest, NothingComesFromAnItemRetiredInsideItsOwnNotification) {
    // The replacement skin holds just this bitmap, so the reload drops all the items under test.
    const std::string others = test::ItemXml("other", "bitmap", 150, 80, 10, 10, "");
    const std::string dropping = dir.Write("dropping.xml", "<Quorva><Layout>" + others +
                                                               "</Layout></Quorva>");
    const Retirement retirements[] = {
        {"QuorvaDestroy", [](PressTest& t) { QuorvaDestroy(t.handle); }},
        {"QuorvaFinalize", [](PressTest&) { QuorvaFinalize(); }},
        {"a reload that drops it", [&](PressTest& t) { QuorvaReload(t.handle, dropping.c_str()); }},
    };
    struct Moment {
        const char* event;
        std::function<void(PressTest&)> act;
    };
    // Each act must lead to its event. OnPosChanged comes with the end of the press, hence the
    // extra release; OnClick needs none because the button repeats while held.
    const Moment moments[] = {
        {"sld.OnMouseDown", [](PressTest& t) { t.Down(30, 45); }},
        {"sld.OnPosChanging", [](PressTest& t) { t.Down(30, 45); }},
        {"sld.OnPosChanged", [](PressTest& t) { t.Down(30, 45), t.Up(30, 45); }},
        {"rep.OnClick", [](PressTest& t) { t.Down(20, 15); }},
        {"list.OnSelectedChanged", [](PressTest& t) { t.Down(50, kListRow0); }},
    };
    for (const Retirement& r : retirements) {
        for (const Moment& m : moments) {
            const std::string how = std::string(m.event) + ", " + r.how;
            LoadControls();
            bool retired = false;
            std::vector<std::string> after;
            host.SetOnNotify([&](const test::Notification& n) {
                if (retired) {
                    after.push_back(n.item + "." + n.event);
                    return;
                }
                if (n.item + "." + n.event == m.event) {
                    // Set before retiring, so that a notification sent from within the retiring
                    // call itself is also recorded as coming too late.
                    retired = true;
                    r.retire(*this);
                }
            });
            m.act(*this);
            // The repeat's first click comes with its timer.
            test::PumpFor(3000, [&] { return retired; });
            // Leaves time for a timer or posted message that outlived the item to show itself.
            test::PumpFor(300);
            // The handler refers to locals of this loop pass, so it is removed before they go out
            // of scope.
            host.SetOnNotify(nullptr);
            EXPECT_TRUE(retired) << how;
            EXPECT_EQ(std::vector<std::string>{}, after) << how;
            EXPECT_EQ(nullptr, GetCapture()) << how;
            // Only the reload leaves the skin for this test to destroy.
            if (r.how == std::string("a reload that drops it")) {
                EXPECT_EQ(1, QuorvaDestroy(handle));
            }
            handle = 0;
        }
    }
}

} // namespace
