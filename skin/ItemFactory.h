// The item factory: the class of a new item, chosen by its "type" text.
#pragma once

#include "SkinItem.h"

#include <string>

struct CreatedItem {
    // Null when memory ran out.
    CSkinItem* item;
    // The type's traits, which the item carries too; set even when the
    // allocation failed.
    CSkinItemTraits traits;
};

// A new, not yet loaded item of the class that the type names (compared
// without regard to case); a plain image item for any other type.
CreatedItem CreateItemOfType(const std::string& type);

// True when the schema's every item type, and no other, has a maker.
bool EveryItemTypeHasAMaker();
