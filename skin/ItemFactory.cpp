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
};

// Searched in order; the first type that matches decides. One row a line.
// clang-format off
constexpr ItemType kItemTypes[] = {
    // type        make                     shapes window  takes mouse
    {"button",     &Make<CSkinButton>,     false,         true},
    {"toggle",     &Make<CSkinToggle>,     false,         true},
    {"slider",     &Make<CSkinSlider>,     false,         true},
    {"MenuButton", &Make<CSkinMenuButton>, false,         true},
    {"static",     &Make<CSkinStatic>,     false,         false},
    {"List",       &Make<CSkinList>,       false,         true},
    {"Custom",     &Make<CSkinCustom>,     false,         false},
    {"border",     &Make<CSkinBorder>,     true,          false},
    {"frame",      &Make<CSkinFrame>,      false,         false},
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
            return Created(row.make(), CSkinItemTraits{row.shapesWindow, row.takesMouse});
    }
    return Created(Make<CSkinItem>(), CSkinItemTraits{});
}
