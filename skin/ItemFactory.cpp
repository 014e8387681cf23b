// One row per item type. A new type is one source file under items/ (or
// list/) and one row here.
#include "ItemFactory.h"

#include "SkinBorder.h"
#include "SkinCustom.h"
#include "SkinFrame.h"
#include "SkinList.h"
#include "SkinStatic.h"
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

// Searched in order; the first type that matches decides.
constexpr ItemType kItemTypes[] = {
    {"static", &Make<CSkinStatic>, false},
    {"List", &Make<CSkinList>, false},
    {"Custom", &Make<CSkinCustom>, false},
    {"border", &Make<CSkinBorder>, true},
    {"frame", &Make<CSkinFrame>, false},
};

} // namespace

CreatedItem CreateItemOfType(const std::string& type) {
    for (const ItemType& row : kItemTypes) {
        if (MbsEqualNoCase(type, row.type))
            return CreatedItem{row.make(), row.shapesWindow};
    }
    return CreatedItem{Make<CSkinItem>(), false};
}
