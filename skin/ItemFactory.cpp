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
};

// Searched in order; the first type that matches decides. One row a line.
// clang-format off
constexpr ItemType kItemTypes[] = {
    {"button", &Make<CSkinButton>, false},
    {"toggle", &Make<CSkinToggle>, false},
    {"slider", &Make<CSkinSlider>, false},
    {"MenuButton", &Make<CSkinMenuButton>, false},
    {"static", &Make<CSkinStatic>, false},
    {"List", &Make<CSkinList>, false},
    {"Custom", &Make<CSkinCustom>, false},
    {"border", &Make<CSkinBorder>, true},
    {"frame", &Make<CSkinFrame>, false},
};
// clang-format on

} // namespace

CreatedItem CreateItemOfType(const std::string& type) {
    for (const ItemType& row : kItemTypes) {
        if (MbsEqualNoCase(type, row.type))
            return CreatedItem{row.make(), row.shapesWindow};
    }
    return CreatedItem{Make<CSkinItem>(), false};
}
