// The menu button's active name: set by a press on it, cleared by a press
// elsewhere, compared with case. (The handover through WM_ENTERIDLE, which
// needs the real pointer, is in MenuButtonInputTest.cpp.)
#include "ControlFixture.h"
#include "MenuButtonSkin.h"
#include "SkinMenuButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::Event;

class MenuButtonTest : public test::MenuButtonSkin {};

TEST_F(MenuButtonTest, APressOnAMenuButtonMakesItActiveAndItClicksLikeAButton) {
    LoadMenuBar();
    Click(kFileX);
    EXPECT_EQ("File", g_strActiveMenuButton);
    EXPECT_EQ(kOver, Look(kFileX));
    Click(kEditX);
    EXPECT_EQ("Edit", g_strActiveMenuButton);
    EXPECT_EQ(kNormal, Look(kFileX));
    EXPECT_EQ(kOver, Look(kEditX));
    EXPECT_EQ((std::vector<std::string>{Event("File", "OnClick"), Event("Edit", "OnClick")}),
              Events());
}

TEST_F(MenuButtonTest, TheEndOfTheMenuLoopLeavesNoMenuButtonActive) {
    LoadMenuBar();
    Click(kFileX);
    host.Send(WM_EXITMENULOOP, TRUE, 0);
    EXPECT_EQ("", g_strActiveMenuButton);
}

TEST_F(MenuButtonTest, APressElsewhereShowsTheNormalImageAndClearsTheActiveName) {
    struct Case {
        const char* what;
        int x;
    };
    const Case cases[] = {
        {"outside every item", 150},
        {"on a plain button", kPlainX},
        {"on a key-colour pixel of another menu button", kEditX - 14},
    };
    for (const Case& c : cases) {
        LoadMenuBar();
        Click(kFileX);
        ASSERT_EQ(kOver, Look(kFileX)) << c.what;
        Down(c.x, kY);
        EXPECT_EQ("", g_strActiveMenuButton) << c.what;
        EXPECT_EQ(kNormal, Look(kFileX)) << c.what;
        Up(c.x, kY);
    }
    // A press on the active one keeps it active.
    Click(kFileX);
    Click(kFileX);
    EXPECT_EQ("File", g_strActiveMenuButton);
}

TEST_F(MenuButtonTest, TheActiveNameIsSharedByAllSkinsAndComparedWithCase) {
    LoadMenuBar();
    test::HostWindow other(kWidth, kHeight);
    const DWORD second = QuorvaCreate(other.Handle(), WriteMenuBar("other.xml", "file").c_str());
    ASSERT_NE(0u, second) << QuorvaLastErrorMessage();
    other.SetForward([second](UINT m, WPARAM w, LPARAM l, LRESULT* r) {
        return QuorvaWindowProc(second, m, w, l, r);
    });
    Click(kFileX);
    // "file" of the other skin is not the active "File": a press outside it
    // there leaves the name alone.
    other.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, kY));
    EXPECT_EQ("File", g_strActiveMenuButton);
    other.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kFileX, kY));
    EXPECT_EQ("file", g_strActiveMenuButton);
    // Nor is "File" the active "file".
    Down(150, kY);
    EXPECT_EQ("file", g_strActiveMenuButton);
    QuorvaDestroy(second);
}

} // namespace
