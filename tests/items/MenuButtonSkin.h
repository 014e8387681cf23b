// A menu bar of two menu buttons, File and Edit, and a plain button beside
// them, each 30 x 12 with its left 4 columns in the key colour.
#pragma once

#include "ControlFixture.h"

#include <string>

namespace test {

// Gives menu button tests a skin whose state can be read from one pixel: each state has its own
// flat colour, Click feeds a press and release to the skin, and Look samples the item afterwards.
// A test calls LoadMenuBar before either.
class MenuButtonSkin : public ControlTest {
  protected:
    static constexpr COLORREF kNormal = RGB(200, 0, 0);
    static constexpr COLORREF kOver = RGB(0, 200, 0);
    static constexpr COLORREF kDown = RGB(0, 0, 200);
    // Each x lies 15 columns into its item, past the four key columns, and row 16 is within rows
    // 10..21. kEditX - 14 = 51 is Edit's second column, a key-colour pixel.
    static constexpr int kY = 16;
    static constexpr int kFileX = 25;
    static constexpr int kEditX = 65;
    static constexpr int kPlainX = 105;

    void SetUp() override {
        ControlTest::SetUp();
        const auto keyed = [](COLORREF color) {
            // The colour is captured by value because the inner function outlives this call.
            return [color](int x, int) { return x < 4 ? RGB(255, 0, 255) : color; };
        };
        SetSwatches({{"normal", 30, 12, keyed(kNormal)},
                     {"over", 30, 12, keyed(kOver)},
                     {"down", 30, 12, keyed(kDown)}});
    }

    static std::string Images() {
        return "<BGround bitmap='normal' transparent='FF00FF'/><MouseOver bitmap='over'/>"
               "<MouseDown bitmap='down'/>";
    }
    // Only the first name can vary, so a second skin can hold "file" beside "File".
    static std::string MenuBar(const std::string& first = "File") {
        return ItemXml(first, "MenuButton", 10, 10, 30, 12, Images()) +
               ItemXml("Edit", "MenuButton", 50, 10, 30, 12, Images()) +
               ItemXml("Plain", "button", 90, 10, 30, 12, Images());
    }
    std::string WriteMenuBar(const std::string& file, const std::string& first = "File") const {
        return WriteSkin(file, MenuBar(first));
    }
    void LoadMenuBar() { Load(MenuBar()); }

    void Click(int x) const {
        Down(x, kY);
        Up(x, kY);
    }
    COLORREF Look(int x) const { return Pixel(x, kY); }
};

} // namespace test
