/*
 * Checks the item factory against the schema table and against concrete classes. One test walks
 * the schema rows and compares each row's traits with those returned beside the item and those the
 * item reports itself; the other pins down the dynamic type made for a few names.
 */
#include "ItemFactory.h"
#include "ItemSchema.h"
#include "SkinButton.h"
#include "SkinSlider.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// The cast to unsigned char matters because toupper is undefined for negative values other than
// EOF.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(ItemFactory, MakesEveryTypeOfTheSchemaWithItsTraits) {
    EXPECT_TRUE(EveryItemTypeHasAMaker());
    for (const schema::ItemTypeSchema& row : schema::ItemTypes()) {
        SCOPED_TRACE(row.type);
        // The upper-case name shows that types are matched regardless of case.
        const CreatedItem created = CreateItemOfType(Upper(row.type));
        const std::unique_ptr<CSkinItem> item(created.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(created.traits.shapesWindow, row.shapesWindow);
        EXPECT_EQ(created.traits.takesMouse, row.takesMouse);
        EXPECT_EQ(item->Traits().shapesWindow, row.shapesWindow);
        EXPECT_EQ(item->Traits().takesMouse, row.takesMouse);
    }
}

TEST(ItemFactory, MakesTheClassOfTheTypeAndAPlainItemForOthers) {
    const std::unique_ptr<CSkinItem> button(CreateItemOfType("Button").item);
    EXPECT_EQ(typeid(*button), typeid(CSkinButton));
    const std::unique_ptr<CSkinItem> slider(CreateItemOfType("slider").item);
    EXPECT_EQ(typeid(*slider), typeid(CSkinSlider));
    // Empty, unknown and misspelt names still yield an item, a plain one with both traits off.
    for (const char* other : {"", "bitmap", "buton", "Layout"}) {
        SCOPED_TRACE(other);
        const CreatedItem created = CreateItemOfType(other);
        const std::unique_ptr<CSkinItem> item(created.item);
        EXPECT_EQ(typeid(*item), typeid(CSkinItem));
        EXPECT_FALSE(created.traits.shapesWindow);
        EXPECT_FALSE(created.traits.takesMouse);
    }
}

} // namespace
