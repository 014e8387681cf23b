// The menu button's handover: with a menu open the host forwards WM_ENTERIDLE,
// and a menu button under the real pointer other than the active one presses
// itself with a synthesized click that arrives as real input. These tests move
// the pointer and synthesize input, so they run alone on their display.
#include "ControlFixture.h"
#include "MenuButtonSkin.h"
#include "SkinMenuButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::Event;

class MenuButtonInputTest : public test::MenuButtonSkin {
  protected:
    // Puts the real pointer at a client point of the window and lets the
    // moves that this brings reach the skin.
    void PointAt(HWND window, int x, int y) const {
        POINT screen{x, y};
        ClientToScreen(window, &screen);
        SetCursorPos(screen.x, screen.y);
        test::PumpFor(100);
    }
    void PointAt(int x, int y) const { PointAt(host.Handle(), x, y); }
    void EnterIdle(const test::HostWindow& window) const {
        window.Send(WM_ENTERIDLE, MSGF_MENU, 0);
    }
    // Pumps until that event was received, for at most a second.
    void PumpUntil(const std::string& event) const {
        test::PumpFor(1000, [&] { return Count(event) > 0; });
    }
    static POINT Pointer() {
        POINT p{};
        GetCursorPos(&p);
        return p;
    }
};

TEST_F(MenuButtonInputTest, EnterIdleOverAnotherMenuButtonClicksItWithoutMovingThePointer) {
    LoadMenuBar();
    Click(kFileX);
    PointAt(kEditX, kY);
    const POINT before = Pointer();
    host.ClearNotifications();
    EnterIdle(host);
    // The click is queued as input, not handled at once.
    EXPECT_TRUE(Events().empty());
    PumpUntil(Event("Edit", "OnClick"));
    EXPECT_EQ(std::vector<std::string>{Event("Edit", "OnClick")}, Events());
    EXPECT_EQ("Edit", g_strActiveMenuButton);
    EXPECT_EQ(before.x, Pointer().x);
    EXPECT_EQ(before.y, Pointer().y);
    EXPECT_EQ(0, GetAsyncKeyState(VK_LBUTTON) & 0x8000);
}

TEST_F(MenuButtonInputTest, EnterIdleWithoutAClickToMakeRefreshesTheHoverImageOnly) {
    struct Case {
        const char* what;
        bool fileActive;
        int pointerX;
        int item;
        COLORREF before;
        COLORREF after;
    };
    const Case cases[] = {
        {"over the active one", true, kFileX, kFileX, kNormal, kOver},
        {"the active one, pointer off it", true, 150, kFileX, kOver, kNormal},
        {"no active name, over a menu button", false, kEditX, kEditX, kNormal, kOver},
        {"a key-colour pixel of another", true, kEditX - 14, kEditX, kOver, kOver},
    };
    for (const Case& c : cases) {
        LoadMenuBar();
        g_strActiveMenuButton.clear();
        if (c.fileActive)
            Click(kFileX);
        PointAt(c.pointerX, kY);
        if (c.before == kNormal)
            Leave();
        else
            Move(c.item, kY);
        ASSERT_EQ(c.before, Look(c.item)) << c.what;
        host.ClearNotifications();
        EnterIdle(host);
        EXPECT_EQ(c.after, Look(c.item)) << c.what;
        test::PumpFor(300);
        EXPECT_TRUE(Events().empty()) << c.what;
    }
}

TEST_F(MenuButtonInputTest, AMenuButtonOfAnotherSkinWhoseNameDiffersInCaseIsNotTheActiveOne) {
    LoadMenuBar();
    test::HostWindow other(kWidth, kHeight);
    SetWindowPos(other.Handle(), HWND_TOPMOST, 700, 650, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const DWORD second = QuorvaCreate(other.Handle(), WriteMenuBar("other.xml", "file").c_str());
    ASSERT_NE(0u, second) << QuorvaLastErrorMessage();
    other.SetForward([second](UINT m, WPARAM w, LPARAM l, LRESULT* r) {
        return QuorvaWindowProc(second, m, w, l, r);
    });
    Click(kFileX);
    PointAt(other.Handle(), kFileX, kY);
    EnterIdle(other);
    test::PumpFor(1000, [&] { return !other.Notifications().empty(); });
    ASSERT_EQ(1u, other.Notifications().size());
    EXPECT_EQ("file", other.Notifications()[0].item);
    EXPECT_EQ("OnClick", other.Notifications()[0].event);
    QuorvaDestroy(second);
}

// Ends a menu that the handover failed to close, so that the test fails
// instead of waiting.
void CALLBACK EndStuckMenu(HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    EndMenu();
}

TEST_F(MenuButtonInputTest, ARealPopupMenuIsHandedOverToTheMenuButtonUnderThePointer) {
    LoadMenuBar();
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "Open");
    AppendMenuA(menu, MF_STRING, 2, "Close");
    bool stuck = false;
    int menusShown = 0;
    host.SetOnNotify([&](const test::Notification& n) {
        if (n.item != "File")
            return;
        ++menusShown;
        // The pointer rests on Edit while File's menu, which opens below the
        // bar, is shown.
        PointAt(kEditX, kY);
        POINT at{10, 30};
        ClientToScreen(host.Handle(), &at);
        SetForegroundWindow(host.Handle());
        SetTimer(host.Handle(), 1, 3000, EndStuckMenu);
        const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0,
                                           host.Handle(), nullptr);
        stuck = !KillTimer(host.Handle(), 1);
        EXPECT_EQ(0, chosen);
    });
    Click(kFileX);
    EXPECT_EQ(1, menusShown);
    EXPECT_FALSE(stuck) << "the open menu was not handed over";
    PumpUntil(Event("Edit", "OnClick"));
    EXPECT_EQ((std::vector<std::string>{Event("File", "OnClick"), Event("Edit", "OnClick")}),
              Events());
    EXPECT_EQ("Edit", g_strActiveMenuButton);
    DestroyMenu(menu);
}

// A modal dialog of the host's, put over the Edit button, that counts the
// presses it receives and ends itself.
struct DialogProbe {
    POINT at;
    int presses = 0;
};

INT_PTR CALLBACK ProbeDialog(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    auto* probe = reinterpret_cast<DialogProbe*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        probe = reinterpret_cast<DialogProbe*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        SetWindowPos(dialog, HWND_TOPMOST, probe->at.x - 20, probe->at.y - 20, 40, 40, 0);
        SetTimer(dialog, 1, 600, nullptr);
        return TRUE;
    case WM_LBUTTONDOWN:
        ++probe->presses;
        return TRUE;
    case WM_TIMER:
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

TEST_F(MenuButtonInputTest, TheIdleOfAModalDialogMakesNoClick) {
    LoadMenuBar();
    Click(kFileX);
    PointAt(kEditX, kY);
    DialogProbe probe{Pointer()};
    // A template of a popup dialog without controls.
    struct alignas(4) {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } dialogTemplate{{WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 40, 40}, 0, 0, 0};
    host.ClearNotifications();
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &dialogTemplate.dialog, host.Handle(),
                            ProbeDialog, reinterpret_cast<LPARAM>(&probe));
    test::PumpFor(200);
    EXPECT_EQ(0, probe.presses);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ("File", g_strActiveMenuButton);
}

} // namespace
