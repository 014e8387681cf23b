// What a skin draws with (kept image DCs, key masks, pattern brushes, fonts,
// the drawing surface, the shape's mask) goes with the skin: reloads,
// destruction, the library's finalization and deletion deferred to the end of
// a notification leave the process holding the GDI objects it held before.
#include "Quorva.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test::Arg;

// The skin text names this colour as transparent='FF00FF', so the two must agree for the images to
// be keyed. No other pixel of the bitmaps equals it, as their blue is 90 or 30.
constexpr COLORREF kKey = RGB(255, 0, 255);

class GdiObjectTest : public testing::Test {
  protected:
    void SetUp() override {
        // Each 32-pixel half holds a disc of radius 12 around its centre, with the key colour
        // outside it. The 'dot' image, 8 by 8 from (12,12), lies wholly inside: its farthest
        // corner is at (-4,-4), and 16 + 16 = 32 is below 144.
        test::WriteBmp(dir / "sheet.bmp", 64, 32, [](int x, int y) {
            const int dx = x % 32 - 16;
            const int dy = y - 16;
            return dx * dx + dy * dy > 144 ? kKey : RGB(x * 4, y * 8, 90);
        });
        // Only two 8 by 8 corners carry the key, x 0 to 7 with y 0 to 7 and x 112 to 119 with y 82
        // to 89, which gives the shape a mask that is neither empty nor a full rectangle.
        test::WriteBmp(dir / "mask.bmp", 120, 90, [](int x, int y) {
            return (x < 8 && y < 8) || (x > 111 && y > 81) ? kKey : RGB(30, 30, 30);
        });
        keyed = dir.Write(
            "keyed.xml",
            "<Quorva><Bitmap><File src='sheet.bmp'><Image Name='face' left='0' top='0' "
            "width='32' height='32'/><Image Name='over' left='32' top='0' width='32' "
            "height='32'/><Image Name='dot' left='12' top='12' width='8' height='8'/></File>"
            "<File src='mask.bmp'><Image Name='mask'/></File></Bitmap><Layout>"
            "<Item name='shape' type='border'><Position left='0' top='0' width='0' height='0'/>"
            "<BGround bitmap='mask' transparent='FF00FF'/></Item>"
            "<Item name='tiles'><Position left='0' top='0' width='120' height='40'/>"
            "<BGround bitmap='dot'/></Item>"
            "<Item name='stretched'><Position left='0' top='40' width='60' height='50'/>"
            "<BGround bitmap='face' stretch='on' transparent='FF00FF'/></Item>"
            "<Item name='b' type='button' tooltip='press'><Position left='64' top='44' "
            "width='32' height='32'/><BGround bitmap='face' transparent='FF00FF'/>"
            "<MouseOver bitmap='over' transparent='FF00FF'/></Item>"
            "<Item name='text' type='static'><Position left='0' top='76' width='60' "
            "height='14'/><Font Size='12' Color='FFFFFF'/></Item>"
            "<Item name='list' type='List'><Position left='60' top='0' width='60' height='40'/>"
            "<Font Size='11' Color='FFFFFF'/><column width='30'/></Item>"
            "</Layout></Quorva>");
        // The handle is read anew for every message, so setting it to 0 cuts the window off from
        // the library. It is still 0 while QuorvaCreate runs, so messages sent during creation are
        // not forwarded.
        host.SetForward([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
            return handle == 0 ? 0 : QuorvaWindowProc(handle, message, wParam, lParam, result);
        });
        host.SetOnNotify([this](const test::Notification& n) {
            if (onNotify)
                onNotify(n);
        });
    }
    void TearDown() override { QuorvaFinalize(); }

    // Uses what each item keeps: shape, paint with every item's images and
    // fonts, hover looks and keyed hit tests, rows and texts.
    void Exercise() {
        if (handle == 0)
            return;
        host.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(460, 400));
        // Results are ignored here because the same steps run on different skins: the keyed skin
        // has 'text' and 'list' but neither 'title' nor 'playlist'.
        QuorvaSendCommand(handle, "text", "SetText", Arg("a longer text than fits"), 0);
        QuorvaSendCommand(handle, "title", "SetText", Arg("a longer text than fits"), 0);
        for (const char* list : {"list", "playlist"}) {
            for (DWORD row = 0; row < 5; ++row)
                QuorvaSendCommand(handle, list, "InsertItem", row, Arg("a row"));
        }
        Paint();
        // A 12-pixel grid is finer than the 32-pixel button, so some moves land on its disc and
        // others on its keyed corners or outside it.
        for (int y = 2; y < 400; y += 12) {
            for (int x = 2; x < 460; x += 12)
                host.MouseAt(WM_MOUSEMOVE, x, y);
        }
        Paint();
        test::PumpMessages();
    }

    void Paint() {
        // The surface is local to the call, so its own GDI objects are gone again before anything
        // is counted.
        test::Dib dib(460, 400);
        QuorvaHostDC target{};
        target.hDC = dib.DC();
        LRESULT result = 0;
        QuorvaWindowProc(handle, WM_PAINT, reinterpret_cast<WPARAM>(&target), 0, &result);
    }

    // The count after a first run, which lets the system make what it makes
    // once, and after two more.
    void ExpectNoneLeft(const std::function<void()>& run) {
        // The baseline is taken after one run, so a single object lost per run shows up as before
        // + 2. Each run must therefore clean up after itself.
        run();
        const int before = test::CountGdiObjects();
        run();
        run();
        EXPECT_EQ(before, test::CountGdiObjects());
    }

    test::TempDir dir;
    test::HostWindow host{460, 400};
    std::string keyed;
    DWORD handle = 0;
    std::function<void(const test::Notification&)> onNotify;
};

TEST_F(GdiObjectTest, TheCountSeesAnObjectLeft) {
    // Checks the counter itself: if it missed a live bitmap, the equal counts in the other tests
    // would prove nothing.
    const int before = test::CountGdiObjects();
    HBITMAP left = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(before + 1, test::CountGdiObjects());
    DeleteObject(left);
    EXPECT_EQ(before, test::CountGdiObjects());
}

TEST_F(GdiObjectTest, NothingIsLeftAfterLoadsReloadsAndDestroys) {
    const std::string broken = dir.Write("broken.xml", "<Other/>");
    struct Case {
        const char* label;
        std::vector<std::string> reloads;
        bool finalize;
    };
    const std::vector<Case> cases = {
        {"sample skin created and destroyed", {}, false},
        {"keyed skin created and destroyed", {keyed}, false},
        {"reloads between the skins", {keyed, QUORVA_SAMPLE_SKIN, keyed}, false},
        {"the same file again", {QUORVA_SAMPLE_SKIN, QUORVA_SAMPLE_SKIN}, false},
        {"a failed reload", {broken}, false},
        {"finalized instead of destroyed", {keyed}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectNoneLeft([&] {
            handle = QuorvaCreate(host.Handle(), QUORVA_SAMPLE_SKIN);
            // A failed assertion returns from this lambda only; the remaining runs and the final
            // count still take place.
            ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
            Exercise();
            for (const std::string& path : c.reloads) {
                // The result is not checked, because the list of reloads includes one that is
                // meant to fail. The handle stays in use either way.
                QuorvaReload(handle, path.c_str());
                Exercise();
            }
            // Finalizing takes the place of destroying here, and the next run creates a skin again
            // after it.
            if (c.finalize)
                QuorvaFinalize();
            else
                EXPECT_EQ(1, QuorvaDestroy(handle));
            handle = 0;
        });
    }
}

// The items a notification's reload drops, and the skin it destroys, are
// freed when the outermost call returns.
TEST_F(GdiObjectTest, NothingIsLeftAfterDeletionDeferredToTheEndOfANotification) {
    const std::vector<const char*> cases = {"reload", "destroy"};
    for (const char* what : cases) {
        SCOPED_TRACE(what);
        ExpectNoneLeft([&] {
            handle = QuorvaCreate(host.Handle(), keyed.c_str());
            ASSERT_NE(0u, handle) << QuorvaLastErrorMessage();
            Exercise();
            bool acted = false;
            onNotify = [&](const test::Notification& n) {
                // The flag is set before the nested call, so further notifications from 'b', even
                // ones raised during that call, do not act a second time.
                if (acted || n.item != "b")
                    return;
                acted = true;
                if (std::string(what) == "reload")
                    EXPECT_EQ(1, QuorvaReload(handle, QUORVA_SAMPLE_SKIN));
                else
                    EXPECT_EQ(1, QuorvaDestroy(handle));
            };
            // The button stands at (64,44), so (80,60) is its local (16,16), the centre of the
            // disc, where the image is not keyed out.
            host.MouseAt(WM_MOUSEMOVE, 80, 60);
            host.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 60));
            host.Send(WM_LBUTTONUP, 0, MAKELPARAM(80, 60));
            // The callback holds references to this run's locals, so it must be cleared before
            // they go out of scope.
            onNotify = nullptr;
            EXPECT_TRUE(acted);
            // After a reload the handle still has a skin, which is used and then destroyed; in the
            // other case the notification has already destroyed it.
            if (std::string(what) == "reload") {
                Exercise();
                EXPECT_EQ(1, QuorvaDestroy(handle));
            }
            handle = 0;
        });
    }
}

} // namespace
