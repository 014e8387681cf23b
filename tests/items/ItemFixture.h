// The plain image item's test fixture: a host window, a skin loaded from a
// file of the test's own, and one image file whose pixels tell their place.
#pragma once

#include "ErrorDetail.h"
#include "Skin.h"
#include "SkinLoad.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace itemtest {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kOpaque = RGB(10, 20, 30);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Pixel (x, y) of the "coords" image tells its own coordinates.
inline COLORREF Src(int x, int y) {
    return RGB(100 + x, 100 + y, 50);
}

using test::Arg;
using test::Describe;

// images.bmp holds "coords" (20 x 10) and "keyed" (8 x 4: its left half the
// key colour, its right half opaque).
constexpr char kBitmaps[] = "<Bitmap><File src='images.bmp'>"
                            "<Image Name='coords' left='0' top='0' width='20' height='10'/>"
                            "<Image Name='keyed' left='20' top='0' width='8' height='4'/>"
                            "</File></Bitmap>";

class ItemTest : public testing::Test {
  protected:
    void SetUp() override {
        test::WriteBmp(dir / "images.bmp", 28, 10, [](int x, int y) {
            if (x < 20)
                return Src(x, y);
            return x < 24 ? kKey : kOpaque;
        });
    }

    // Loads a skin whose base layout holds the given items; later calls reload.
    void Load(const std::string& items) {
        const std::string path = dir.Write("skin.xml", test::LayoutSkin(items, kBitmaps));
        ASSERT_EQ(1, test::LoadSkin(skin, host, path)) << g_strErrorDetail;
    }

    CSkinItem& Item(const char* name) {
        CSkinItem* item = skin.Items().Find(name);
        if (item == nullptr)
            throw std::runtime_error(std::string("no item ") + name);
        return *item;
    }

    void Size(UINT type, int cx, int cy) {
        LRESULT result = 0;
        skin.OnMessage(WM_SIZE, type, MAKELPARAM(cx, cy), &result);
    }

    test::TempDir dir;
    test::HostWindow host{500, 100};
    CSkin skin;
};

} // namespace itemtest
