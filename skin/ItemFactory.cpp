// The makers of the item types. A new type is one source file under items/
// (or list/), one row in the schema (items/ItemSchema.cpp) and one row here.
#include "ItemFactory.h"

#include "ItemSchema.h"
#include "SkinBorder.h"
#include "SkinButton.h"
#include "SkinCustom.h"
#include "SkinFrame.h"
#include "SkinList.h"
#include "SkinMenuButton.h"
#include "SkinSlider.h"
#include "SkinStatic.h"
#include "SkinToggle.h"
#include "mbstring.h"

#include <iterator>
#include <new>

namespace {

template <typename Item> CSkinItem* Make() {
    return new (std::nothrow) Item;
}

// The maker of each type of the schema's table, and what its class draws; the
// type's other traits come from the table.
struct ItemMaker {
    const char* type;
    CSkinItem* (*make)();
    // Its drawing is its background alone (the maker's class draws nothing
    // more and keeps no state of it).
    bool drawsOnlyBackground;
};

// clang-format off
constexpr ItemMaker kItemMakers[] = {
    // type        make                     draws only background
    {"bitmap",     &Make<CSkinItem>,       true},
    {"button",     &Make<CSkinButton>,     false},
    {"toggle",     &Make<CSkinToggle>,     false},
    {"slider",     &Make<CSkinSlider>,     false},
    {"MenuButton", &Make<CSkinMenuButton>, false},
    {"static",     &Make<CSkinStatic>,     false},
    {"List",       &Make<CSkinList>,       false},
    {"Custom",     &Make<CSkinCustom>,     false},
    {"border",     &Make<CSkinBorder>,     true},
    {"frame",      &Make<CSkinFrame>,      false},
};
// clang-format on

CreatedItem Created(CSkinItem* item, const CSkinItemTraits& traits) {
    if (item != nullptr)
        item->SetTraits(traits);
    return CreatedItem{item, traits};
}

} // namespace

CreatedItem CreateItemOfType(const std::string& type) {
    const schema::ItemTypeSchema* found = schema::FindItemType(type);
    const schema::ItemTypeSchema& row = found != nullptr ? *found : schema::PlainItemType();
    // The plain image item's maker unless the row has one of its own.
    const ItemMaker* maker = &kItemMakers[0];
    for (const ItemMaker& candidate : kItemMakers) {
        if (MbsEqualNoCase(row.type, candidate.type))
            maker = &candidate;
    }
    return Created(maker->make(), CSkinItemTraits{row.shapesWindow, row.takesMouse,
                                                  maker->drawsOnlyBackground});
}

bool EveryItemTypeHasAMaker() {
    for (const schema::ItemTypeSchema& row : schema::ItemTypes()) {
        bool found = false;
        for (const ItemMaker& maker : kItemMakers)
            found = found || MbsEqualNoCase(row.type, maker.type);
        if (!found)
            return false;
    }
    return std::size(kItemMakers) == schema::ItemTypes().size();
}
