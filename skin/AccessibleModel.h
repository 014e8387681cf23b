// What assistive technology is told about a skin's items: which of them are
// the client's children, and the role, name, value, state and default action
// of each. Hidden items, border items, frames and plain images that carry
// neither a tooltip nor an "accname" are left out.
#pragma once

#include "ItemList.h"
#include "SkinItem.h"

#include <string>
#include <vector>

class CSkinList;

enum class AccessibleKind { Graphic, Button, Toggle, Slider, Text, MenuItem, List, Custom };

struct AccessibleElement {
    CSkinItem* item;
    AccessibleKind kind;
};

// The client's children in paint order; child id n is entry n - 1.
std::vector<AccessibleElement> ExposedElements(const CSkinItemList& items);

// Lists and Custom items are objects of their own; the rest simple elements.
bool IsObjectChild(AccessibleKind kind);
// The kinds that take the keyboard focus.
bool IsFocusable(AccessibleKind kind);
// The kinds whose default action is a click.
bool IsClickable(AccessibleKind kind);

long RoleOf(AccessibleKind kind);
// The tooltip text, else the "accname", else the item's name; a static text's
// own text when it has one.
std::string NameOf(const AccessibleElement& element);
// False when the element has no value.
bool ValueOf(const AccessibleElement& element, std::string& value);
// The state bits, without those of the keyboard focus.
long StateOf(const AccessibleElement& element);
// Null when the element has none.
const char* DefaultActionOf(AccessibleKind kind);

// A Custom item's hosted window; null for any other element.
HWND HostedWindowOf(const AccessibleElement& element);

// A row's name: the texts of its cells joined with ", ".
std::string RowName(const CSkinList& list, int row);
// A row's state bits: selectable, selected, focused for the current row and
// offscreen outside the view.
long RowState(const CSkinList& list, int row);
// The row's line in host-window coordinates, also for rows outside the view.
RECT RowRect(const CSkinList& list, int row);
