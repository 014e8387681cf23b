// Keyboard operation of a skin whose root turns it on: the attribute's
// values, key messages left alone otherwise, the focus order of Tab and
// Shift+Tab, Space and Enter clicking as the mouse does, the keys of sliders
// and the List with their notifications, and the focus rectangle, hidden
// until the first key press.
#include "AccessibleFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::AccessibleTest;
using test::Event;

class KeyboardTest : public AccessibleTest {
  protected:
    void SetUp() override {
        AccessibleTest::SetUp();
        SetRootAttributes(" keyboard='on'");
    }

    // Loads the controls into a new skin: a reload keeps the focus on an item
    // that stays.
    void LoadAfresh() {
        if (handle != 0)
            QuorvaDestroy(handle);
        handle = 0;
        LoadControls();
    }
    // The key as the host forwards it; whether the skin handled it.
    int Key(WPARAM key) const {
        LRESULT result = 0;
        return QuorvaWindowProc(handle, WM_KEYDOWN, key, 0, &result);
    }
    void Tabs(int count) const {
        for (int i = 0; i < count; ++i)
            Key(VK_TAB);
    }
    // Tab with Shift held.
    void ShiftTab() const {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        Key(VK_TAB);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    }
    // The child id whose state says it holds the keyboard focus, 0 for none.
    long Focused() const {
        const acc::Node tree = acc::ReadTree(Client());
        for (const acc::Node& child : tree.children) {
            if ((child.state & STATE_SYSTEM_FOCUSED) != 0)
                return child.id;
        }
        return 0;
    }
};

TEST_F(KeyboardTest, OnlyTheOnValuesOfTheRootAttributeTurnTheKeyboardOn) {
    struct Case {
        const char* attributes;
        bool on;
    };
    const Case cases[] = {{" keyboard='1'", true},    {" keyboard='true'", true},
                          {" keyboard='TRUE'", true}, {" keyboard='on'", true},
                          {" KEYBOARD='On'", true},   {" keyboard='0'", false},
                          {" keyboard='yes'", false}, {" keyboard='off'", false},
                          {" keyboard=''", false},    {"", false}};
    for (const Case& c : cases) {
        SetRootAttributes(c.attributes);
        LoadAfresh();
        host.ClearNotifications();
        EXPECT_EQ(c.on ? 1 : 0, Key(VK_TAB)) << c.attributes;
        EXPECT_EQ(c.on ? 1 : 0, Key(VK_SPACE)) << c.attributes;
        EXPECT_EQ(c.on ? long{test::kOk} : 0L, Focused()) << c.attributes;
        EXPECT_EQ(c.on ? 1 : 0, Count(Event("ok", "OnClick"))) << c.attributes;
        const long state = Read(test::kOk).state;
        EXPECT_EQ(c.on, (state & STATE_SYSTEM_FOCUSABLE) != 0) << c.attributes;
    }
}

TEST_F(KeyboardTest, KeyMessagesForAnUnknownHandleLeaveNoErrorText) {
    LoadControls();
    LRESULT result = 0;
    QuorvaInitialize();
    for (const UINT message : {UINT{WM_KEYDOWN}, UINT{WM_KILLFOCUS}}) {
        EXPECT_EQ(0, QuorvaWindowProc(handle + 1, message, VK_TAB, 0, &result)) << message;
        EXPECT_STREQ("", QuorvaLastErrorMessage()) << message;
    }
    EXPECT_EQ(0, QuorvaWindowProc(handle + 1, WM_LBUTTONDOWN, 0, 0, &result));
    EXPECT_STRNE("", QuorvaLastErrorMessage());
}

TEST_F(KeyboardTest, TabAndShiftTabMoveTheFocusInPaintOrder) {
    LoadControls();
    EXPECT_EQ(0, Focused());
    const long order[] = {test::kOk,   test::kMode,  test::kVolume,
                          test::kMenu, test::kSongs, test::kOk};
    for (const long id : order) {
        Key(VK_TAB);
        EXPECT_EQ(id, Focused());
    }
    const long back[] = {test::kSongs, test::kMenu, test::kVolume};
    for (const long id : back) {
        ShiftTab();
        EXPECT_EQ(id, Focused());
    }
    // A hidden item gives the focus up.
    Command("vol", "Show", 0);
    EXPECT_EQ(0, Focused());
    Key(VK_TAB);
    EXPECT_EQ(test::kOk, Focused());
}

TEST_F(KeyboardTest, SpaceAndEnterClickAsTheMouseDoes) {
    LoadControls();
    struct Case {
        const char* item;
        int tabs;
        WPARAM key;
    };
    const Case cases[] = {{"ok", 1, VK_SPACE}, {"mode", 2, VK_RETURN}, {"menu", 4, VK_SPACE}};
    for (const Case& c : cases) {
        RECT r{};
        Command(c.item, "GetRect", test::Arg(&r));
        host.ClearNotifications();
        Down((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Up((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        const std::vector<std::string> clicked = Events();
        ASSERT_EQ(std::vector<std::string>{Event(c.item, "OnClick")}, clicked);
        LoadAfresh();
        Tabs(c.tabs);
        host.ClearNotifications();
        EXPECT_EQ(1, Key(c.key)) << c.item;
        EXPECT_EQ(clicked, Events()) << c.item;
        // Other keys do nothing on a button.
        EXPECT_EQ(0, Key(VK_LEFT)) << c.item;
    }
}

TEST_F(KeyboardTest, KeysMoveTheSliderWithTheNotificationsOfAClick) {
    LoadControls();
    Tabs(3);
    ASSERT_EQ(test::kVolume, Focused());
    struct Step {
        WPARAM key;
        long pos;
    };
    // The range is 0 to 50: a line is 1, a page 5.
    const Step steps[] = {{VK_RIGHT, 21}, {VK_DOWN, 22},  {VK_LEFT, 21}, {VK_UP, 20},
                          {VK_NEXT, 25},  {VK_PRIOR, 20}, {VK_END, 50},  {VK_RIGHT, 50},
                          {VK_HOME, 0},   {VK_LEFT, 0}};
    for (const Step& s : steps) {
        host.ClearNotifications();
        EXPECT_EQ(1, Key(s.key)) << s.key;
        EXPECT_EQ(s.pos, Query("vol", "GetPos")) << s.key;
        const std::vector<std::string> expected = {
            Event("vol", "OnMouseDown", s.pos), Event("vol", "OnPosChanging", s.pos),
            Event("vol", "OnPosChanged", s.pos), Event("vol", "OnMouseUp", s.pos)};
        EXPECT_EQ(expected, Events()) << s.key;
        EXPECT_EQ(std::to_string(s.pos), Read(test::kVolume).value);
    }
    EXPECT_EQ(0, Key(VK_SPACE));
}

TEST_F(KeyboardTest, KeysMoveTheListsCurrentRowAndSelectIt) {
    LoadControls();
    Tabs(5);
    ASSERT_EQ(test::kSongs, Focused());
    struct Step {
        WPARAM key;
        int row;
    };
    const Step steps[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_END, 2},
                          {VK_DOWN, 2}, {VK_HOME, 0}, {VK_NEXT, 2}};
    for (const Step& s : steps) {
        host.ClearNotifications();
        EXPECT_EQ(1, Key(s.key)) << s.key;
        EXPECT_EQ(s.row, Query("songs", "GetCurrentItem")) << s.key;
        for (DWORD row = 0; row < 3; ++row) {
            int selected = -1;
            Command("songs", "IsSelected", row, test::Arg(&selected));
            EXPECT_EQ(static_cast<int>(row) == s.row ? 1 : 0, selected) << s.key << " " << row;
        }
        EXPECT_EQ(std::vector<std::string>{Event("songs", "OnSelectedChanged")}, Events()) << s.key;
    }
}

TEST_F(KeyboardTest, TheFocusRectangleShowsFromTheFirstKeyPress) {
    LoadControls();
    SetForegroundWindow(host.Handle());
    SetFocus(host.Handle());
    ASSERT_EQ(host.Handle(), GetFocus());
    // The row just below the button, where the rectangle's bottom edge lies.
    auto Row = [this] {
        std::vector<COLORREF> row;
        for (int x = 40; x < 70; ++x)
            row.push_back(Pixel(x, 20));
        return row;
    };
    Paint();
    const std::vector<COLORREF> plain = Row();
    ASSERT_EQ(S_OK, Client()->accSelect(SELFLAG_TAKEFOCUS, acc::Child(test::kOk)));
    EXPECT_EQ(test::kOk, Focused());
    Paint();
    EXPECT_EQ(plain, Row());
    Key(VK_SHIFT);
    Paint();
    EXPECT_NE(plain, Row());
    // The window without the focus shows none.
    SetFocus(nullptr);
    Paint();
    EXPECT_EQ(plain, Row());
}

} // namespace
