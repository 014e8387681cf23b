// The item factory, layouts, and what reloads keep and prune.
#include "ErrorDetail.h"
#include "Skin.h"
#include "SkinBorder.h"
#include "SkinLoad.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

using NameList = std::vector<std::string>;

// An empty type leaves the attribute out altogether.
std::string Item(const std::string& name, const std::string& type = "") {
    return "<Item name='" + name + "'" + (type.empty() ? "" : " type='" + type + "'") + "/>";
}

// The loads of a test go into the same skin, so what one load leaves in the list is the starting
// point of the next.
class LayoutTest : public testing::Test {
  protected:
    int Load(const std::string& text) {
        return test::LoadSkin(skin, host,
                              dir.Write("skin" + std::to_string(++loads) + ".xml", text));
    }

    // The names in list order and in the spelling last read, so one comparison checks order,
    // pruning and renaming.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < skin.Items().GetCount(); ++i)
            names.push_back(skin.Items().GetAt(i)->Name());
        return names;
    }

    test::TempDir dir;
    test::HostWindow host{100, 100};
    CSkin skin;
    int loads = 0;
};

TEST_F(LayoutTest, TheTypeChoosesTheClass) {
    ASSERT_EQ(1, Load("<Quorva><Layout>" + Item("a", "BORDER") + Item("b", "bitmap") +
                      Item("c", "") + Item("d") + Item("e", "unknown") + "</Layout></Quorva>"));
    // The type is matched without case, and a missing or unknown one falls back to the plain item
    // class.
    EXPECT_TRUE(skin.HasBorder());
    // typeid looks at the object behind the pointer and throws for a null one, so an item that was
    // not found also fails the test.
    EXPECT_EQ(typeid(CSkinBorder), typeid(*skin.Items().Find("a")));
    for (const char* plain : {"b", "c", "d", "e"})
        EXPECT_EQ(typeid(CSkinItem), typeid(*skin.Items().Find(plain))) << plain;
    // Type() returns the text as the skin wrote it; an item without the attribute reports
    // "bitmap".
    EXPECT_EQ("BORDER", skin.Items().Find("a")->Type());
    EXPECT_EQ("bitmap", skin.Items().Find("d")->Type());
}

TEST_F(LayoutTest, FindIgnoresCase) {
    ASSERT_EQ(1, Load("<Quorva><Layout>" + Item("PlayButton") + "</Layout></Quorva>"));
    EXPECT_NE(nullptr, skin.Items().Find("playbutton"));
    EXPECT_NE(nullptr, skin.Items().Find("PLAYBUTTON"));
    // The whole name has to match, a prefix is not enough.
    EXPECT_EQ(nullptr, skin.Items().Find("play"));
    EXPECT_EQ(nullptr, skin.Items().Find(nullptr));
}

TEST_F(LayoutTest, AReloadKeepsNamedItemsInTheNewOrderAndPrunesTheRest) {
    ASSERT_EQ(1, Load("<Quorva><Layout>" + Item("two") + Item("four") + "</Layout></Quorva>"));
    CSkinItem* two = skin.Items().Find("two");
    ASSERT_EQ(1, Load("<Quorva><Layout>" + Item("one") + Item("TWO") + Item("three") +
                      "</Layout></Quorva>"));
    // "TWO" finds the old "two", which keeps its object but takes the new spelling and its place
    // between the new items. "four" is not named again and goes.
    EXPECT_EQ((NameList{"one", "TWO", "three"}), Names());
    EXPECT_EQ(two, skin.Items().Find("two"));
}

TEST_F(LayoutTest, ANameGivenTwiceMakesOneItemThatKeepsItsClass) {
    ASSERT_EQ(1, Load("<Quorva><Layout>" + Item("a", "border") + Item("b") + Item("A", "bitmap") +
                      "</Layout></Quorva>"));
    // The second mention finds the first item and moves it behind "b". The object was made as a
    // border and stays one, while its name and type text become those of the last mention.
    EXPECT_EQ((NameList{"b", "A"}), Names());
    EXPECT_EQ(typeid(CSkinBorder), typeid(*skin.Items().Find("a")));
    EXPECT_EQ("bitmap", skin.Items().Find("a")->Type());
}

TEST_F(LayoutTest, SecondaryLayoutsBeforeTheBaseSurviveItsPruning) {
    ASSERT_EQ(1, Load("<Quorva><Layout1>" + Item("early") + "</Layout1><Layout>" + Item("base") +
                      "</Layout><Layout2>" + Item("late") + "</Layout2><Layout3>" +
                      Item("ignored") + "</Layout3></Quorva>"));
    // "early" was read before the base layout pruned, so its name already counted as seen. Layout3
    // is not read at all.
    EXPECT_EQ((NameList{"early", "base", "late"}), Names());
    EXPECT_EQ(1, skin.Items().Find("early")->Layout());
    EXPECT_EQ(0, skin.Items().Find("base")->Layout());
    EXPECT_EQ(2, skin.Items().Find("late")->Layout());
}

TEST_F(LayoutTest, ItemsOfALayoutAfterTheBaseSurviveOneReloadThatDropsThem) {
    ASSERT_EQ(1, Load("<Quorva><Layout>" + Item("base") + "</Layout><Layout1>" + Item("extra") +
                      "</Layout1></Quorva>"));
    const std::string without = "<Quorva><Layout>" + Item("base") + "</Layout></Quorva>";
    ASSERT_EQ(1, Load(without));
    // "extra" was named after the base layout of the first load, and that name is still remembered
    // when the second load prunes. "base" is read again and moves behind it. Nothing follows the
    // base layout this time, so the third load has no reason left to keep "extra".
    EXPECT_EQ((NameList{"extra", "base"}), Names());
    ASSERT_EQ(1, Load(without));
    EXPECT_EQ((NameList{"base"}), Names());
}

TEST_F(LayoutTest, AnEmptyBaseLayoutRemovesEverythingNotNamedSince) {
    ASSERT_EQ(1, Load("<Quorva><Layout>" + Item("a") + Item("b") + "</Layout></Quorva>"));
    // "b" is read before the empty base layout and so survives its pruning; "a" is not named and
    // goes.
    ASSERT_EQ(1, Load("<Quorva><Layout1>" + Item("b") + "</Layout1><Layout/></Quorva>"));
    EXPECT_EQ((NameList{"b"}), Names());
    ASSERT_EQ(1, Load("<Quorva><Layout></Layout></Quorva>"));
    EXPECT_TRUE(Names().empty());
}

TEST_F(LayoutTest, AnItemWithoutANameFailsTheWholeLoad) {
    ASSERT_EQ(1, Load("<Quorva><Layout>" + Item("kept") + "</Layout></Quorva>"));
    EXPECT_EQ(0, Load("<Quorva><Layout>" + Item("a") + "<Item type='button'/>" + Item("b") +
                      "</Layout></Quorva>"));
    // The failure empties the list: "a", read before the bad element, is gone, and so is "kept"
    // from the load that had succeeded.
    EXPECT_TRUE(Names().empty());
    // The detail says that an <Item> needs a Name attribute.
    EXPECT_EQ(test::Ansi("<Item>에는 Name 속성이 필요합니다."), g_strErrorDetail);
}

} // namespace
