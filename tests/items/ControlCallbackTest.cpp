// Hosts that call back into the library from the handler of every event that
// buttons, toggles, menu buttons and sliders send, the button's timer-sent
// "OnClick" included: commands, layouts, reloads that keep or drop the
// notifying item, destruction, finalization and a second skin. Freed memory
// is poisoned in every test program (tests/support/PoisonHeap.cpp), so an
// item touched after its deletion fails here instead of passing by luck.
#include "ControlFixture.h"
#include "Skin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The error text for a handle that names no skin, expected once the handler has destroyed or
// finalized it.
const std::string kUnknownSkin = test::Ansi("스킨 아이디가 존재하지 않습니다.");

// The skin: a button, a repeating button, a toggle, a menu button and a
// slider in the base layout, and one plain item in layout 1.
struct Control {
    const char* name;
    std::string xml;
};

const std::string kImages = "<BGround bitmap='normal'/><MouseOver bitmap='over'/>";

// The items do not overlap, so a gesture in the middle of one cannot reach another. The names are
// also the keys by which Layout() leaves an item out.
const std::vector<Control>& Controls() {
    static const std::vector<Control> controls = {
        {"btn", test::ItemXml("btn", "button", 10, 10, 20, 10, kImages)},
        {"rep", test::ItemXml("rep", "button", 40, 10, 20, 10,
                              kImages + "<MouseDown bitmap='down' KeepEvent='TRUE'/>")},
        {"tog", test::ItemXml("tog", "toggle", 70, 10, 20, 10,
                              "<bground bitmap='normal'/><bground1 bitmap='over'/>")},
        {"menu", test::ItemXml("menu", "MenuButton", 100, 10, 20, 10, kImages)},
        {"sld", test::ItemXml("sld", "slider", 10, 40, 100, 20,
                              "<bground bitmap='track'/><Thumb bitmap='thumb'/>")},
    };
    return controls;
}

// What the handler does while the library is still inside the call that sent the event. Act()
// carries each one out, and the test then checks its effect.
enum class Action {
    SelfCommand,
    OtherCommand,
    ShowLayout,
    ReloadKeep,
    ReloadDrop,
    Destroy,
    Finalize,
    CreateSecond
};

struct ActionCase {
    const char* name;
    Action action;
};

const ActionCase kActions[] = {
    {"SendCommandToItself", Action::SelfCommand},
    {"SendCommandToAnotherItem", Action::OtherCommand},
    {"ShowLayout", Action::ShowLayout},
    {"ReloadKeepingTheItem", Action::ReloadKeep},
    {"ReloadDroppingTheItem", Action::ReloadDrop},
    {"Destroy", Action::Destroy},
    {"Finalize", Action::Finalize},
    {"CreateASecondSkin", Action::CreateSecond},
};

// The event whose handler acts: the occurrence-th event of that name from
// that item while the item's gesture runs.
struct EventCase {
    const char* name;
    const char* item;
    const char* event;
    // Needed where one gesture sends the same event twice: the slider sends "OnPosChanging" for
    // the press and again for the move, and 2 picks the second.
    int occurrence;
    // The slider's drag is still under way when the event is sent.
    bool duringDrag;
};

// The slider's rows follow its drag: the press and the move fall within it, while "OnPosChanged"
// and "OnMouseUp" come with the release, when it has ended.
const EventCase kEvents[] = {
    {"ButtonClick", "btn", "OnClick", 1, false},
    {"ButtonRepeatFromItsTimer", "rep", "OnClick", 1, false},
    {"ToggleClick", "tog", "OnClick", 1, false},
    {"MenuButtonClick", "menu", "OnClick", 1, false},
    {"SliderMouseDown", "sld", "OnMouseDown", 1, true},
    {"SliderPosChangingOnPress", "sld", "OnPosChanging", 1, true},
    {"SliderPosChangingOnMove", "sld", "OnPosChanging", 2, true},
    {"SliderPosChanged", "sld", "OnPosChanged", 1, false},
    {"SliderMouseUp", "sld", "OnMouseUp", 1, false},
};

using Param = std::tuple<EventCase, ActionCase>;

// Adds to the base fixture a second window for a second skin, the two files to reload from and the
// flag that the handler has acted. Everything the handler needs is prepared in SetUp(), as it runs
// in the middle of a library call.
class ControlCallbackTest : public test::ControlTest, public testing::WithParamInterface<Param> {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        SetSwatches({{"normal", 20, 10, RGB(200, 0, 0)},
                     {"over", 20, 10, RGB(0, 200, 0)},
                     {"down", 20, 10, RGB(0, 0, 200)},
                     {"track", 100, 20, RGB(90, 90, 90)},
                     {"thumb", 10, 8, RGB(240, 240, 240)}});
        // secondHandle stays 0 until QuorvaCreate has returned, so messages that reach the second
        // window before then are not passed on.
        second.SetForward([this](UINT m, WPARAM w, LPARAM l, LRESULT* r) {
            return secondHandle != 0 ? QuorvaWindowProc(secondHandle, m, w, l, r) : 0;
        });
        // keep.xml holds the same items as the loaded skin; drop.xml lacks the one whose event is
        // being handled.
        keepPath = WriteSkin("keep.xml", Layout(""), kLayout1);
        dropPath = WriteSkin("drop.xml", Layout(TheEvent().item), kLayout1);
        Load(Layout(""), kLayout1);
        // Gives the slider a known range and start, on which the positions 30, 50 and 70 expected
        // later depend.
        Command("sld", "SetRange", 0, 100);
        Command("sld", "SetPos", 0);
        // Asked for now because the item may be gone when the test looks for a leftover timer, and
        // its id could no longer be queried.
        repeatId = ItemId("rep");
    }
    void TearDown() override {
        ControlTest::TearDown();
        // The second window is destroyed after this, with the fixture. With the handle cleared,
        // its last messages are not forwarded to a finalized library.
        secondHandle = 0;
    }

    // An empty argument matches no name and so yields the full layout.
    static std::string Layout(const std::string& without) {
        std::string xml;
        for (const Control& c : Controls()) {
            if (without != c.name)
                xml += c.xml;
        }
        return xml;
    }

    const EventCase& TheEvent() const { return std::get<0>(GetParam()); }
    Action TheAction() const { return std::get<1>(GetParam()).action; }
    bool SkinIsGone() const {
        return TheAction() == Action::Destroy || TheAction() == Action::Finalize;
    }

    // Runs inside the notification. An event of the same kind sent by the action itself does not
    // lead back here, because the test's counter has then passed the wanted occurrence.
    void Act() {
        const EventCase& e = TheEvent();
        const std::string self = e.item;
        switch (TheAction()) {
        // The commands differ in their result: "SetIndex" and "SetPos" return 1, "Show" returns 0.
        // "SetPos" returns 1 even in the middle of a drag, when it has no effect.
        case Action::SelfCommand:
            if (self == "tog")
                EXPECT_EQ(1, Command("tog", "SetIndex", 1));
            else if (self == "sld")
                EXPECT_EQ(1, Command("sld", "SetPos", 30));
            else
                EXPECT_EQ(0, Command(e.item, "Show", 0));
            break;
        // The toggle is the usual target; when it is the sender itself, the slider takes its
        // place.
        case Action::OtherCommand:
            if (self == "tog")
                EXPECT_EQ(1, Command("sld", "SetPos", 70));
            else
                EXPECT_EQ(1, Command("tog", "SetIndex", 1));
            break;
        case Action::ShowLayout:
            EXPECT_EQ(1, QuorvaShowLayout(handle, 1, 0));
            break;
        case Action::ReloadKeep:
            EXPECT_EQ(1, QuorvaReload(handle, keepPath.c_str())) << QuorvaLastErrorMessage();
            break;
        case Action::ReloadDrop:
            EXPECT_EQ(1, QuorvaReload(handle, dropPath.c_str())) << QuorvaLastErrorMessage();
            break;
        case Action::Destroy:
            EXPECT_EQ(1, QuorvaDestroy(handle));
            break;
        case Action::Finalize:
            QuorvaFinalize();
            break;
        case Action::CreateSecond:
            secondHandle = QuorvaCreate(second.Handle(), keepPath.c_str());
            EXPECT_NE(0u, secondHandle) << QuorvaLastErrorMessage();
            break;
        }
        // Set last, so the pumping in Gesture() goes on until the action has finished.
        acted = true;
    }

    // The user's gesture on the item whose event the handler answers.
    void Gesture() {
        const std::string item = TheEvent().item;
        if (item == "sld") {
            // The whole drag is sent even when the handler ended the skin at its first event. The
            // later messages then arrive with a handle that names nothing, which the library has
            // to tolerate.
            Down(40, 45);
            Move(60, 45, MK_LBUTTON);
            Up(60, 45);
            return;
        }
        // The middle column of each control; the menu button spans 100 to 120, hence 110.
        const int x = item == "btn" ? 20 : item == "rep" ? 50 : item == "tog" ? 80 : 110;
        Down(x, 15);
        // The press alone sends no click here; the first comes from the timer, so the messages are
        // pumped until the handler has acted, for a second at most.
        if (item == "rep")
            test::PumpFor(1000, [this] { return acted; });
        Up(x, 15);
    }

    static constexpr char kLayout1[] = "<Layout1><Item name='extra'><Position left='150' "
                                       "top='10' width='10' height='10'/><BGround "
                                       "color='00FF00'/></Item></Layout1>";

    test::HostWindow second{kWidth, kHeight};
    DWORD secondHandle = 0;
    std::string keepPath;
    std::string dropPath;
    UINT_PTR repeatId = 0;
    bool acted = false;
};

TEST_P(ControlCallbackTest, TheHandlerMayCallBackIntoTheLibrary) {
    const EventCase& e = TheEvent();
    int seen = 0;
    // Counting stops once the handler has acted, so the rest of the gesture and the checks below
    // cannot trigger it again.
    host.SetOnNotify([&](const test::Notification& n) {
        if (!acted && n.item == e.item && n.event == e.event && ++seen == e.occurrence)
            Act();
    });
    Gesture();
    ASSERT_TRUE(acted) << "the event was not sent";

    // Nothing is left running: no capture, no repeat timer, no late event.
    EXPECT_EQ(nullptr, GetCapture());
    const std::size_t received = host.Notifications().size();
    test::PumpFor(300);
    EXPECT_EQ(received, host.Notifications().size());
    // Asked for every control, not just the repeating one: no case may leave the timer behind,
    // even where the button was deleted while holding it.
    EXPECT_FALSE(KillTimer(host.Handle(), repeatId));

    int value = -1;
    RECT rect{};
    if (SkinIsGone()) {
        // The old handle is used on purpose: a call with it has to fail with an error and not
        // touch the deleted skin.
        EXPECT_EQ(0, QuorvaSendCommand(handle, "tog", "GetIndex", test::Arg(&value), 0));
        EXPECT_EQ(kUnknownSkin, QuorvaLastErrorMessage());
        LRESULT result = 0;
        EXPECT_EQ(0, QuorvaWindowProc(handle, WM_MOUSEMOVE, 0, MAKELPARAM(20, 15), &result));
        handle = 0;
        return;
    }

    const bool dropped = TheAction() == Action::ReloadDrop;
    // Tells whether the item can still be found by name: 0 after the reload that dropped it, 1
    // otherwise.
    EXPECT_EQ(dropped ? 0 : 1, Command(e.item, "GetRect", test::Arg(&rect))) << e.item;
    // The handle is the skin's address. The cast is valid here because the cases in which the skin
    // is gone have already returned.
    const auto* skin = reinterpret_cast<const CSkin*>(handle);
    switch (TheAction()) {
    case Action::SelfCommand: {
        const std::string self = e.item;
        if (self == "tog")
            EXPECT_EQ(1, Query("tog", "GetIndex"));
        else if (self == "sld")
            // "SetPos" is ignored while the drag is under way; the move
            // after the press puts the thumb at 50.
            EXPECT_EQ(e.duringDrag ? 50 : 30, Query("sld", "GetPos"));
        else
            EXPECT_FALSE(skin->Items().Find(e.item)->IsVisible());
        break;
    }
    case Action::OtherCommand:
        if (std::string(e.item) == "tog")
            EXPECT_EQ(70, Query("sld", "GetPos"));
        else
            EXPECT_EQ(1, Query("tog", "GetIndex"));
        break;
    // The action passed 0 for layout 1, so its item has to be hidden while the base layout goes on
    // working.
    case Action::ShowLayout:
        EXPECT_FALSE(skin->Items().Find("extra")->IsVisible());
        break;
    case Action::CreateSecond: {
        ASSERT_NE(0u, secondHandle);
        EXPECT_EQ(1, QuorvaSendCommand(secondHandle, "tog", "GetIndex", test::Arg(&value), 0));
        // A click in the second window has to reach the second skin and be reported to that
        // window, exactly once.
        second.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 15));
        second.Send(WM_LBUTTONUP, 0, MAKELPARAM(20, 15));
        ASSERT_EQ(1u, second.Notifications().size());
        EXPECT_EQ("btn", second.Notifications()[0].item);
        break;
    }
    default:
        break;
    }

    // The skin still works: a click on the toggle is reported.
    if (!(dropped && std::string(e.item) == "tog")) {
        host.ClearNotifications();
        // Removes the handler before the closing click, so that this event is just recorded.
        host.SetOnNotify(nullptr);
        Down(80, 15);
        Up(80, 15);
        // The index is read back after the click, because the actions leave the toggle in
        // different states and the event carries the new index as its first value.
        EXPECT_EQ(1, Count(test::Event("tog", "OnClick", Query("tog", "GetIndex"))));
    }
}

// Joins the two names into a test name such as "SliderMouseUp_Destroy". Googletest needs these
// names to be unique and free of spaces and punctuation, so new table rows have to keep to that.
std::string CaseName(const testing::TestParamInfo<Param>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// Pairs each of the 9 events with each of the 8 actions, 72 tests in all; a new row in either
// table is combined without further changes.
INSTANTIATE_TEST_SUITE_P(EveryEventAndCallback, ControlCallbackTest,
                         testing::Combine(testing::ValuesIn(kEvents), testing::ValuesIn(kActions)),
                         CaseName);

} // namespace
