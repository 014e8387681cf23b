// The bundled sample skin's frame and editor, as the viewer uses them: the
// generated cursor files load, and the editor's values answer.
#include "Quorva.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::Arg;

class SampleFrameTest : public testing::Test {
  protected:
    void SetUp() override {
        handle = QuorvaCreate(host.Handle(), QUORVA_SAMPLE_SKIN);
        ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
    }
    void TearDown() override { QuorvaFinalize(); }

    // The hot spot x of the cursor the skin shows at that client point, -1
    // when it shows none.
    int CursorAt(int x, int y) {
        POINT screen{x, y};
        ClientToScreen(host.Handle(), &screen);
        SetCursorPos(screen.x, screen.y);
        LRESULT result = 0;
        if (!QuorvaWindowProc(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Handle()),
                              HTCLIENT, &result))
            return -1;
        const POINT hot = test::HotSpot(GetCursor());
        return hot.x < 0 ? -2 : static_cast<int>(hot.x);
    }

    test::HostWindow host{460, 400};
    DWORD handle = 0;
};

TEST_F(SampleFrameTest, TheFrameShowsItsCursorsAndTheEditorGivesItsLook) {
    RECT titleBar{};
    ASSERT_EQ(1, QuorvaSendCommand(handle, "frame", "GetTitleBarRect", Arg(&titleBar), 0));
    SIZE minimum{};
    EXPECT_EQ(1, QuorvaSendCommand(handle, "frame", "GetMinSize", Arg(&minimum), 0));
    EXPECT_LE(minimum.cx, 460);
    EXPECT_LE(minimum.cy, 400);
    POINT corner{459, 399};
    int inResize = 0;
    EXPECT_EQ(1, QuorvaSendCommand(handle, "frame", "PtInResize", Arg(&corner), Arg(&inResize)));
    EXPECT_EQ(1, inResize);
    // Both cursor files have their hot spot in the middle.
    EXPECT_EQ(15, CursorAt(titleBar.left + 1, titleBar.top + 1));
    EXPECT_EQ(15, CursorAt(450, 390));

    COLORREF color = 0;
    int margin = 0;
    QuorvaImage* background = nullptr;
    EXPECT_EQ(1,
              QuorvaSendCommand(handle, "editor", "GetValueColor", Arg("textColor"), Arg(&color)));
    EXPECT_NE(0u, color);
    EXPECT_EQ(1, QuorvaSendCommand(handle, "editor", "GetValueInt", Arg("margin"), Arg(&margin)));
    EXPECT_GT(margin, 0);
    ASSERT_EQ(1, QuorvaSendCommand(handle, "editor", "GetValueBitmap", Arg("background"),
                                   Arg(&background)));
    BITMAP header{};
    EXPECT_NE(0, GetObjectA(background->hBitmap, sizeof header, &header));
}

} // namespace
