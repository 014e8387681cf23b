// Layered skins: a root that says layered="1" (or "true", "on" in any case)
// gets a per-pixel-alpha window, composed into a 32-bit premultiplied DIB and
// shown with UpdateLayeredWindow; an item's redraw recomposes it through the
// paint. A layered skin with a Custom item stays on the region path, its
// hosted window shown.
#include "ErrorDetail.h"
#include "Skin.h"
#include "SkinLoad.h"
#include "TestSupport.h"

#include "Quorva.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using test::Arg;
using test::WithAlpha;

constexpr COLORREF kOpaque = RGB(51, 102, 204);

// Columns of alpha 0, 128 and 255.
DWORD Soft(int x, int) {
    static const unsigned kAlpha[] = {0, 128, 255};
    return WithAlpha(RGB(200, 100, 50), kAlpha[x % 3]);
}

constexpr char kBitmaps[] = "<Bitmap><File src='soft.png'>"
                            "<Image Name='soft' left='0' top='0' width='3' height='2'/>"
                            "</File></Bitmap>";
constexpr char kItems[] =
    "<Item name='opaque'><Position left='10' top='10' width='20' height='10'/>"
    "<BGround color='3366CC'/></Item>"
    "<Item name='soft'><Position left='40' top='10' width='3' height='2'/>"
    "<BGround bitmap='soft'/></Item>";

class LayeredTest : public testing::Test {
  protected:
    void SetUp() override {
        test::WritePng(dir / "soft.png", 3, 2, Soft);
        host.SetForward([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
            return skin.HostWindow().Handle() != nullptr
                       ? skin.OnMessage(message, wParam, lParam, result)
                       : 0;
        });
    }
    void TearDown() override { skin.Destroy(); }

    void Load(const std::string& root, const std::string& items = kItems) {
        const std::string path =
            dir.Write("skin.xml", "<Quorva" + root + ">" + kBitmaps + "<Layout>" + items +
                                      "</Layout></Quorva>");
        ASSERT_EQ(1, test::LoadSkin(skin, host, path)) << g_strErrorDetail;
    }

    bool HasLayeredStyle() const {
        return (GetWindowLongA(host.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    }

    // The composed pixel as 0xAARRGGBB's DIB order: blue in the low byte.
    std::uint32_t Composed(int x, int y) const {
        const qv::Dib32Pixels pixels = skin.Painter().LayeredPixels();
        EXPECT_NE(nullptr, pixels.bits);
        return pixels.bits != nullptr ? pixels.Row(y)[x] : 0xDEADBEEF;
    }

    test::TempDir dir;
    test::HostWindow host{120, 60};
    CSkin skin;
};

std::uint32_t Bgra(COLORREF c, unsigned alpha) {
    return static_cast<std::uint32_t>(alpha) << 24 | GetRValue(c) << 16 | GetGValue(c) << 8 |
           GetBValue(c);
}

TEST_F(LayeredTest, OnlyTheOnWordsAskForALayeredWindow) {
    struct Case {
        const char* root;
        bool layered;
    };
    const Case cases[] = {{" layered='1'", true},  {" layered='TRUE'", true},
                          {" layered='On'", true}, {" layered='yes'", false},
                          {" layered='0'", false}, {"", false}};
    for (const Case& c : cases) {
        Load(c.root);
        EXPECT_EQ(c.layered, skin.Painter().IsLayered()) << c.root;
        EXPECT_EQ(c.layered, HasLayeredStyle()) << c.root;
    }
}

TEST_F(LayeredTest, TheComposedDibIsPremultipliedAndShownByTheLayeredWindow) {
    Load(" layered='on'");
    // Shown above the other tests' windows and away from where they stand.
    SetWindowPos(host.Handle(), HWND_TOPMOST, 1000, 800, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    skin.Paint(nullptr);
    const qv::Dib32Pixels pixels = skin.Painter().LayeredPixels();
    ASSERT_EQ(120, pixels.width);
    ASSERT_EQ(60, pixels.height);
    // Every pixel: the opaque item's colour at alpha 255, the soft image's
    // columns premultiplied, and nothing elsewhere.
    const RECT opaqueItem{10, 10, 30, 20};
    const RECT softItem{40, 10, 43, 12};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t pixel = Composed(x, y);
            const POINT p{x, y};
            if (PtInRect(&opaqueItem, p)) {
                ASSERT_EQ(Bgra(kOpaque, 255), pixel) << x << "," << y;
            } else if (PtInRect(&softItem, p)) {
                const DWORD source = Soft(x - softItem.left, 0);
                const unsigned alpha = source >> 24;
                ASSERT_EQ(alpha, pixel >> 24) << x << "," << y;
                for (int shift : {0, 8, 16}) {
                    const double expected = (source >> shift & 0xFF) * alpha / 255.0;
                    // The channel's place in the DIB: red at 16, blue at 0.
                    const int at = 16 - shift;
                    ASSERT_LE(std::fabs((pixel >> at & 0xFF) - expected), 1.0)
                        << x << "," << y << " " << shift;
                }
            } else {
                ASSERT_EQ(0u, pixel) << x << "," << y;
            }
        }
    }
    // What the screen shows of the window is that DIB.
    POINT opaque{15, 15};
    ClientToScreen(host.Handle(), &opaque);
    const HDC screen = GetDC(nullptr);
    EXPECT_EQ(kOpaque, GetPixel(screen, opaque.x, opaque.y));
    ReleaseDC(nullptr, screen);
}

TEST_F(LayeredTest, AnItemThatRedrawsRecomposesTheWindow) {
    Load(" layered='1'", std::string(kItems) +
                             "<Item name='text' type='static'><Position left='60' top='30' "
                             "width='50' height='20'/><BGround color='3366CC'/>"
                             "<Font Size='16' Color='FFFFFF'/></Item>");
    ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
    skin.Paint(nullptr);
    const auto inked = [this] {
        int count = 0;
        for (int y = 30; y < 50; ++y) {
            for (int x = 60; x < 110; ++x)
                count += Composed(x, y) != Bgra(kOpaque, 255) ? 1 : 0;
        }
        return count;
    };
    ASSERT_EQ(0, inked());
    // The text's redraw invalidates its rectangle; the paint that follows
    // composes the window again.
    ASSERT_EQ(1, skin.SendCommand("text", "SetText", Arg("WWW"), 0));
    test::PumpMessages();
    EXPECT_GT(inked(), 0);
    // Hidden by its layout, the item leaves its pixels transparent.
    skin.ShowLayout(0, 0);
    test::PumpMessages();
    EXPECT_EQ(0u, Composed(15, 15));
}

TEST_F(LayeredTest, ALayeredSkinWithACustomItemStaysOnTheRegionPath) {
    const std::string items = std::string(kItems) +
                              "<Item name='box' type='Custom'><Position left='50' top='20' "
                              "width='30' height='20'/></Item>";
    Load(" layered='1'", items);
    EXPECT_FALSE(skin.Painter().IsLayered());
    EXPECT_FALSE(HasLayeredStyle());
    const HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5,
                                       host.Handle(), nullptr, nullptr, nullptr);
    QuorvaHostWnd hosted{};
    hosted.hWnd = child;
    ASSERT_EQ(1, skin.SendCommand("box", "SetWindow", Arg(&hosted), 0));
    LRESULT result = 0;
    skin.OnMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 60), &result);
    ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
    test::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(child));
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(50, r.left);
    // The same skin without the Custom item is layered.
    Load(" layered='1'");
    EXPECT_TRUE(skin.Painter().IsLayered());
    skin.Destroy();
    DestroyWindow(child);
}

TEST_F(LayeredTest, AHostThatTakesTheStyleOffGetsTheRegionPath) {
    Load(" layered='1'");
    ASSERT_TRUE(skin.Painter().IsLayered());
    SetWindowLongA(host.Handle(), GWL_EXSTYLE,
                   GetWindowLongA(host.Handle(), GWL_EXSTYLE) & ~WS_EX_LAYERED);
    EXPECT_FALSE(skin.Painter().IsLayered());
    test::Dib dib(120, 60);
    skin.Paint(dib.DC());
    EXPECT_EQ(kOpaque, dib.Pixel(15, 15));
    SetWindowLongA(host.Handle(), GWL_EXSTYLE,
                   GetWindowLongA(host.Handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
    EXPECT_TRUE(skin.Painter().IsLayered());
}

} // namespace
