// The factory's rows of the controls: their "type" texts, compared without
// case, choose their classes.
#include "ControlFixture.h"
#include "Skin.h"
#include "SkinButton.h"
#include "SkinMenuButton.h"
#include "SkinSlider.h"
#include "SkinToggle.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Adds nothing to ControlTest; the name of its own groups these cases in the test report.
class ControlTypesTest : public test::ControlTest {};

TEST_F(ControlTypesTest, TheTypeTextChoosesTheControlClassWithoutCase) {
    struct Case {
        const char* type;
        const std::type_info& made;
    };
    // The last two rows are near misses: "buttons" and "menu button" must fall back to the plain
    // CSkinItem, so neither a prefix nor an added space may match.
    const Case cases[] = {
        {"button", typeid(CSkinButton)},         {"BUTTON", typeid(CSkinButton)},
        {"Toggle", typeid(CSkinToggle)},         {"sLiDeR", typeid(CSkinSlider)},
        {"MenuButton", typeid(CSkinMenuButton)}, {"menubutton", typeid(CSkinMenuButton)},
        {"buttons", typeid(CSkinItem)},          {"menu button", typeid(CSkinItem)},
    };
    std::string layout;
    // "button_" and "BUTTON_" differ in case alone, but both rows expect the same class, so it
    // does not matter which of the two Find returns.
    for (const Case& c : cases)
        layout += "<Item name='" + std::string(c.type) + "_' type='" + c.type + "'/>";
    Load(layout);
    // The handle's number is the address of the CSkin.
    const auto* skin = reinterpret_cast<const CSkin*>(handle);
    for (const Case& c : cases) {
        const CSkinItem* item = skin->Items().Find((std::string(c.type) + "_").c_str());
        ASSERT_NE(nullptr, item) << c.type;
        // typeid of the dereferenced pointer gives the class the object was made as, and a derived
        // class does not pass for its base.
        EXPECT_EQ(c.made, typeid(*item)) << c.type;
    }
}

} // namespace
