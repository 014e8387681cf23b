/*
 * Picks the skin items that assistive technology gets to see, sorts each into a kind, and derives
 * role, name, value, state and default action from it. ExposedElements builds the pairs of item
 * and kind; the other element functions take such a pair, or the kind alone, and rely on the kind
 * to cast the item to its class without a further check. Nothing is cached here, so an answer
 * describes the item at the moment of the call, and a pair is good only as long as its item lives.
 * The row functions at the end read a List's data and scroll position in the same way.
 */
#include "AccessibleModel.h"

#include "SkinBorder.h"
#include "SkinButton.h"
#include "SkinCustom.h"
#include "SkinFrame.h"
#include "SkinList.h"
#include "SkinMenuButton.h"
#include "SkinSlider.h"
#include "SkinStatic.h"
#include "SkinToggle.h"

#include <oleacc.h>

#include <typeinfo>

namespace {

// Either text is enough to tell a picture that means something from mere decoration.
bool HasAccessibleText(const CSkinItem& item) {
    return !item.ToolTipText().empty() || !item.AccName().empty();
}

// Most derived types first: a menu button is a button, a slider a toggle and
// a List a static text.
bool KindOf(CSkinItem& item, AccessibleKind& kind) {
    // Borders and frames are turned down before any other test, so that no later cast can let them
    // in.
    if (dynamic_cast<CSkinBorder*>(&item) != nullptr || dynamic_cast<CSkinFrame*>(&item) != nullptr)
        return false;
    if (const auto* custom = dynamic_cast<CSkinCustom*>(&item)) {
        kind = AccessibleKind::Custom;
        // The handle alone is not enough: it may outlive its window, so IsWindow is asked as well.
        return custom->HostedHandle() != nullptr && IsWindow(custom->HostedHandle());
    }
    // The last test of this chain compares the exact type, because a dynamic_cast to CSkinItem
    // would succeed for every item and let unrecognised derived classes in as graphics.
    if (dynamic_cast<CSkinMenuButton*>(&item) != nullptr)
        kind = AccessibleKind::MenuItem;
    else if (dynamic_cast<CSkinButton*>(&item) != nullptr)
        kind = AccessibleKind::Button;
    else if (dynamic_cast<CSkinSlider*>(&item) != nullptr)
        kind = AccessibleKind::Slider;
    else if (dynamic_cast<CSkinToggle*>(&item) != nullptr)
        kind = AccessibleKind::Toggle;
    else if (dynamic_cast<CSkinList*>(&item) != nullptr)
        kind = AccessibleKind::List;
    else if (dynamic_cast<CSkinStatic*>(&item) != nullptr)
        kind = AccessibleKind::Text;
    else if (typeid(item) == typeid(CSkinItem) && HasAccessibleText(item))
        kind = AccessibleKind::Graphic;
    else
        return false;
    return true;
}

} // namespace

// Keeps the order of the items and leaves no gaps: of A, a hidden B and C, the result is A and C,
// and C has child id 2. Once B is shown, C has id 3, so an id means something only against the
// list it was taken from.
std::vector<AccessibleElement> ExposedElements(const CSkinItemList& items) {
    std::vector<AccessibleElement> elements;
    for (int i = 0; i < items.GetCount(); ++i) {
        CSkinItem* item = items.GetAt(i);
        AccessibleKind kind{};
        if (item->IsVisible() && !item->IsRetired() && KindOf(*item, kind))
            elements.push_back(AccessibleElement{item, kind});
    }
    return elements;
}

bool IsObjectChild(AccessibleKind kind) {
    return kind == AccessibleKind::List || kind == AccessibleKind::Custom;
}

bool IsFocusable(AccessibleKind kind) {
    return kind == AccessibleKind::Button || kind == AccessibleKind::Toggle ||
           kind == AccessibleKind::Slider || kind == AccessibleKind::MenuItem ||
           kind == AccessibleKind::List;
}

// Goes together with DefaultActionOf: the kinds that are true here are those that have an action
// text there.
bool IsClickable(AccessibleKind kind) {
    return kind == AccessibleKind::Button || kind == AccessibleKind::Toggle ||
           kind == AccessibleKind::MenuItem;
}

long RoleOf(AccessibleKind kind) {
    switch (kind) {
    case AccessibleKind::Button:
        return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleKind::Toggle:
        return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleKind::Slider:
        return ROLE_SYSTEM_SLIDER;
    case AccessibleKind::Text:
        return ROLE_SYSTEM_STATICTEXT;
    case AccessibleKind::MenuItem:
        return ROLE_SYSTEM_MENUITEM;
    case AccessibleKind::List:
        return ROLE_SYSTEM_LIST;
    case AccessibleKind::Custom:
        return ROLE_SYSTEM_CLIENT;
    // Shares the return below the switch, which also covers a value outside the enum.
    case AccessibleKind::Graphic:
        break;
    }
    return ROLE_SYSTEM_GRAPHIC;
}

std::string NameOf(const AccessibleElement& element) {
    const CSkinItem& item = *element.item;
    // A List is a static text by class but has a kind of its own, so its text is not used as its
    // name here.
    if (element.kind == AccessibleKind::Text) {
        const std::string& text = static_cast<const CSkinStatic&>(item).Text();
        if (!text.empty())
            return text;
    }
    if (!item.ToolTipText().empty())
        return item.ToolTipText();
    if (!item.AccName().empty())
        return item.AccName();
    return item.Name();
}

// Numbers go out as decimal text, so a slider at position 40 has the value "40". On false, value
// is left as it was.
bool ValueOf(const AccessibleElement& element, std::string& value) {
    if (element.kind == AccessibleKind::Slider) {
        value = std::to_string(static_cast<const CSkinSlider&>(*element.item).Pos());
        return true;
    }
    if (element.kind == AccessibleKind::Toggle) {
        value = std::to_string(static_cast<const CSkinToggle&>(*element.item).Index());
        return true;
    }
    return false;
}

long StateOf(const AccessibleElement& element) {
    const CSkinItem& item = *element.item;
    long state = 0;
    if (IsClickable(element.kind) && item.IsPressed())
        state |= STATE_SYSTEM_PRESSED;
    // Any index but 0 counts as checked, so a toggle standing at index 2 reports the same bit as
    // one at index 1.
    if (element.kind == AccessibleKind::Toggle &&
        static_cast<const CSkinToggle&>(item).Index() != 0)
        state |= STATE_SYSTEM_CHECKED;
    // A slider without a range has nothing to set, so it is reported as unavailable.
    if (element.kind == AccessibleKind::Slider && !static_cast<const CSkinSlider&>(item).HasRange())
        state |= STATE_SYSTEM_UNAVAILABLE;
    if (element.kind == AccessibleKind::Text && !static_cast<const CSkinStatic&>(item).IsEnabled())
        state |= STATE_SYSTEM_UNAVAILABLE;
    if (element.kind == AccessibleKind::Text)
        state |= STATE_SYSTEM_READONLY;
    return state;
}

const char* DefaultActionOf(AccessibleKind kind) {
    switch (kind) {
    case AccessibleKind::Button:
        return "Press";
    case AccessibleKind::Toggle:
        return "Toggle";
    case AccessibleKind::MenuItem:
        return "Open";
    default:
        return nullptr;
    }
}

HWND HostedWindowOf(const AccessibleElement& element) {
    if (element.kind != AccessibleKind::Custom)
        return nullptr;
    return static_cast<const CSkinCustom&>(*element.item).HostedHandle();
}

// Cells "Song" and "3:10" give "Song, 3:10". An empty cell keeps its separator, so the position of
// a column can still be heard; without columns the name is empty.
std::string RowName(const CSkinList& list, int row) {
    const CSkinListData& data = list.Data();
    std::string name;
    for (int column = 0; column < data.ColumnCount(); ++column) {
        if (column > 0)
            name += ", ";
        name += data.GetCellText(row, column);
    }
    return name;
}

long RowState(const CSkinList& list, int row) {
    const CSkinListData& data = list.Data();
    long state = STATE_SYSTEM_SELECTABLE;
    if (data.IsSelected(row) != 0)
        state |= STATE_SYSTEM_SELECTED;
    if (data.GetCurrentRow() == row)
        state |= STATE_SYSTEM_FOCUSED;
    // With top row 5 and 10 lines a page, rows 5 to 14 are in view and row 15 is offscreen.
    const long long top = list.TopIndex();
    if (row < top || row >= top + list.LinesPerPage())
        state |= STATE_SYSTEM_OFFSCREEN;
    return state;
}

RECT RowRect(const CSkinList& list, int row) {
    const RECT& r = list.LayoutRect();
    // With r.top 20, top row 5 and line height 12, row 7 starts at 20 + 2 * 12 = 44 and ends at
    // 56, while row 3 starts at -4, above the List. The product is formed in 64 bits, as a far row
    // times the line height may exceed an int.
    const long long top =
        r.top + (static_cast<long long>(row) - list.TopIndex()) * list.LineHeight();
    return RECT{r.left, static_cast<LONG>(top), r.right,
                static_cast<LONG>(top + list.LineHeight())};
}
