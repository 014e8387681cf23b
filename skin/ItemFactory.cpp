// One row per item type. A new type is one source file under items/ (or
// list/) and one row here.
#include "ItemFactory.h"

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

#include <new>

namespace {

template <typename Item> CSkinItem* Make() {
    return new (std::nothrow) Item;
}

struct ItemType {
    const char* type;
    CSkinItem* (*make)();
    bool shapesWindow;
    bool takesMouse;
    bool drawsOnlyBackground;
};

// Searched in order; the first type that matches decides. One row a line.
// clang-format off
constexpr ItemType kItemTypes[] = {
    // type        make                     shapes window  takes mouse  draws only background
    {"button",     &Make<CSkinButton>,     false,         true,        false},
    {"toggle",     &Make<CSkinToggle>,     false,         true,        false},
    {"slider",     &Make<CSkinSlider>,     false,         true,        false},
    {"MenuButton", &Make<CSkinMenuButton>, false,         true,        false},
    {"static",     &Make<CSkinStatic>,     false,         false,       false},
    {"List",       &Make<CSkinList>,       false,         true,        false},
    {"Custom",     &Make<CSkinCustom>,     false,         false,       false},
    {"border",     &Make<CSkinBorder>,     true,          false,       true},
    {"frame",      &Make<CSkinFrame>,      false,         false,       false},
};
// clang-format on

CreatedItem Created(CSkinItem* item, const CSkinItemTraits& traits) {
    if (item != nullptr)
        item->SetTraits(traits);
    return CreatedItem{item, traits};
}

} // namespace

CreatedItem CreateItemOfType(const std::string& type) {
    for (const ItemType& row : kItemTypes) {
        if (MbsEqualNoCase(type, row.type))
            return Created(row.make(), CSkinItemTraits{row.shapesWindow, row.takesMouse,
                                                       row.drawsOnlyBackground});
    }
    // Any other type is a plain image item.
    return Created(Make<CSkinItem>(), CSkinItemTraits{false, false, true});
}
