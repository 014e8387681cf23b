/*
 * Spells out the skin format as nested constant arrays and answers lookups on them. Attribute rows
 * are gathered into element rows, and those with commands and events into one row per item type;
 * each level points at the one below through a Span, so an array must be declared before the row
 * that names it. A type's row lists just what it adds to its base, and nothing here merges the
 * two: a reader starts with FindItemType and follows BaseOf until it gives null, collecting rows
 * on the way. The tables are compile-time constants that nothing changes, so pointers into them
 * stay good for the whole run.
 */
#include "ItemSchema.h"

#include "mbstring.h"

namespace schema {

namespace {

using S = Syntax;
using N = Numbering;

// ---- The plain image item, on which every type builds ----

constexpr AttrSchema kItemAttributes[] = {
    {"name", S::Text, nullptr, "the item's name, unique without regard to case; required"},
    {"type", S::ItemType, nullptr, "the item type; any other text makes a plain image item"},
    {"tooltip", S::Text, nullptr, "tooltip text; also the accessible name"},
    {"accname", S::Text, nullptr, "accessible name when there is no tooltip"},
};

// PlaceInClient works out these relative values. In a client area 400 wide, left 10 with width -20
// gives a width of 380 and a right edge of 390. Width 0 gives the full 400 counted from left, so
// the right edge is 410, past the window. "show" is an OffWords value: "0" or "no" still shows the
// item, because just the listed word turns it off.
constexpr AttrSchema kPositionAttributes[] = {
    {"left", S::Integer, nullptr, "left edge; negative counts from the right edge of the window"},
    {"top", S::Integer, nullptr, "top edge; negative counts from the bottom edge"},
    {"width", S::Integer, nullptr, "width; 0 or negative is relative to the window's width"},
    {"height", S::Integer, nullptr, "height; 0 or negative is relative to the window's height"},
    {"align", S::Choice, "center", "\"center\" centres the image across the rectangle"},
    {"valign", S::Choice, "center", "\"center\" centres the image down the rectangle"},
    {"show", S::OffWords, "false",
     "\"false\" hides the item at the start; any other value shows it"},
};

// "color" and "bitmap" are alternatives, not layers: the colour is drawn when there is no image.
// "transparent" affects hit testing as well as drawing, so changing it also changes where an item
// reacts to the mouse.
constexpr AttrSchema kBackgroundAttributes[] = {
    {"bitmap", S::Image, nullptr, "the item's image"},
    {"color", S::Color, nullptr, "background colour, drawn when there is no image"},
    {"transparent", S::Color, nullptr, "pixels of this colour are not drawn and not hit"},
    {"stretch", S::OnWords, "on",
     "\"on\" stretches the image over the rectangle; else it tiles (a transparent one stretches)"},
};

constexpr AttrSchema kCursorAttributes[] = {
    {"src", S::File, nullptr, "cursor file shown over the item"},
};

// Every other type reaches these elements through its base chain, so a row added here becomes part
// of all item types.
constexpr ElementSchema kItemElements[] = {
    {"Position", N::None, kPositionAttributes, "the item's rectangle in the window"},
    {"BGround", N::None, kBackgroundAttributes, "the item's image or colour"},
    {"Cursor", N::None, kCursorAttributes, "the mouse pointer over the item"},
};

// A type further down the chain may list a command of the same name with another result, as Custom
// does with "Show" and "QueryInterface". A reader that wants the row that applies has to look at
// the type itself before its bases.
constexpr CommandSchema kItemCommands[] = {
    {"GetRect", "RECT* out", "", "1; out = the drawn rectangle"},
    {"SetSplitterPos", "new left (0 keeps)", "new right (0 keeps)", "1"},
    {"Show", "1 shows, 0 hides", "", "0"},
    {"QueryInterface", "void** out", "", "0; out = the item"},
    {"SetToolTip", "const char* text", "", "0"},
};

// ---- Button and menu button ----

constexpr AttrSchema kPressedAttributes[] = {
    {"bitmap", S::Image, nullptr, "image while pressed"},
    {"KeepEvent", S::OnWords, "TRUE", "\"TRUE\" repeats \"OnClick\" every 100 ms while held"},
};

// Shared by the hover look of the button, the three state elements of the toggle and five parts of
// the slider. An attribute added here is accepted by all of them.
constexpr AttrSchema kImageAttribute[] = {
    {"bitmap", S::Image, nullptr, "the image"},
};

// The normal look is not listed because it is the "BGround" inherited from the plain image item.
constexpr ElementSchema kButtonElements[] = {
    {"MouseDown", N::None, kPressedAttributes, "the pressed look"},
    {"MouseOver", N::None, kImageAttribute, "the look under the pointer"},
};

// MenuButton has no event rows of its own and gets this one through its base "button". The toggle
// builds on "bitmap" instead, so it needs its own "OnClick" row.
constexpr EventSchema kClickEvents[] = {
    {"OnClick", "0", "0", "released over the item after a press on it"},
};

// ---- Toggle and slider ----

constexpr ElementSchema kToggleElements[] = {
    {"bground", N::States, kImageAttribute, "state images: bground, bground1, ... (no gaps)"},
    {"MouseDown", N::States, kImageAttribute, "pressed image of each state"},
    {"MouseOver", N::States, kImageAttribute, "hover image of each state"},
};

// The number of states comes from the "bground" images, which stop at the first gap: bground,
// bground1 and bground3 make two states. SetIndex with 3 then selects state 1, as 3 modulo 2 is 1.
constexpr CommandSchema kToggleCommands[] = {
    {"SetIndex", "state (taken modulo the number of states)", "", "1"},
    {"GetIndex", "int* out", "", "1; out = the state"},
};

// Same event name as the button's, but the first argument carries the state, where the button
// sends 0.
constexpr EventSchema kToggleEvents[] = {
    {"OnClick", "the state", "0", "released over the item after a press on it"},
};

// "transparent" belongs to "Thumb" alone: "ThumbDown" takes the plain image attribute and has no
// colour of its own.
constexpr AttrSchema kThumbAttributes[] = {
    {"bitmap", S::Image, nullptr, "the thumb"},
    {"transparent", S::Color, nullptr, "the thumb's transparent colour"},
};

// "Progress" and "Advanced" fill the same track by different positions: the first follows
// SetProgressPos, the second the thumb. "Vertical" has an empty attribute span because its
// presence is the whole setting. The track images themselves are the state images inherited from
// the toggle.
constexpr ElementSchema kSliderElements[] = {
    {"Thumb", N::None, kThumbAttributes, "the thumb"},
    {"ThumbDown", N::None, kImageAttribute, "the thumb while dragged"},
    {"Progress", N::None, kImageAttribute, "fills the track up to the progress position"},
    {"Advanced", N::None, kImageAttribute, "fills the track up to the thumb"},
    {"Left", N::None, kImageAttribute, "start cap"},
    {"Right", N::None, kImageAttribute, "end cap"},
    {"Vertical", N::None, {}, "present: the slider runs top to bottom"},
};

constexpr CommandSchema kSliderCommands[] = {
    {"SetRange", "low end", "high end", "1"},
    {"SetPos", "position", "", "1"},
    {"SetProgressPos", "progress position", "", "1"},
    {"GetPos", "int* out", "", "1; out = the position"},
};

// The rows stand in the order of a drag: the press, the moves, then "OnPosChanged" and "OnMouseUp"
// when it ends. The toggle's "OnClick" is inherited besides.
constexpr EventSchema kSliderEvents[] = {
    {"OnMouseDown", "position", "0", "a press on the track or the thumb"},
    {"OnPosChanging", "position", "0", "the thumb moves under the mouse"},
    {"OnPosChanged", "position", "0", "the press ends"},
    {"OnMouseUp", "position", "0", "after \"OnPosChanged\""},
};

// ---- Static text and List ----

constexpr AttrSchema kFontAttributes[] = {
    {"Face", S::Text, nullptr, "font face (default Gulim)"},
    {"Size", S::Integer, nullptr, "font height in pixels"},
    {"Color", S::Color, nullptr, "text colour (black when absent)"},
    {"Disable", S::Color, nullptr, "text colour while disabled"},
    {"ScrollElapse", S::Integer, nullptr, "marquee interval in ms; with ScrollAmount starts it"},
    {"ScrollAmount", S::Integer, nullptr, "marquee step in pixels"},
};

constexpr AttrSchema kTextAlignAttributes[] = {
    {"Align", S::Choice, "Center|left|right", "horizontal alignment of the text"},
    {"FitSize", S::OnWords, "TRUE", "\"TRUE\" shortens a text too long with \"...\""},
};

// List builds on "static", so its font and text alignment come from these rows too.
constexpr ElementSchema kStaticElements[] = {
    {"Font", N::None, kFontAttributes, "the text's font and colours"},
    {"TextAlign", N::None, kTextAlignAttributes, "alignment and fitting"},
};

// StartScroll packs two numbers into one argument, with the interval in the high half: step 2
// every 50 ms is 2 | 50 << 16, or 3276802. A step above 65535 would spill into the interval.
constexpr CommandSchema kStaticCommands[] = {
    {"SetText", "const char* text", "", "1; 0 for a null text"},
    {"Enable", "1 enabled, 0 disabled", "", "1"},
    {"StartScroll", "step | interval << 16", "const char* trailer", "0; stops a running marquee"},
    {"EndScroll", "", "", "0"},
    {"FitSize", "1 on, 0 off", "", "0"},
};

constexpr AttrSchema kSelectedAttributes[] = {
    {"BgColor", S::Color, nullptr, "background of selected rows"},
};

// Selected and current are separate properties of a row. One sets the background and the other the
// text colour, so a row that is both can show both.
constexpr AttrSchema kCurrentAttributes[] = {
    {"Color", S::Color, nullptr, "text colour of the current row"},
};

// A relative width here is measured against the list item, unlike the one in "Position", which is
// measured against the window.
constexpr AttrSchema kColumnAttributes[] = {
    {"width", S::Integer, nullptr, "column width; 0 or negative is relative to the item's width"},
    {"align", S::Choice, "center|right", "alignment of the cells; left otherwise"},
};

// The number of a column must be below the count of all children of the list element, not just of
// its columns. With Position, Font, column and column1 the limit is 4, so names up to column3
// would be read and column4 would not.
constexpr ElementSchema kListElements[] = {
    {"Selected", N::None, kSelectedAttributes, "the look of selected rows"},
    {"Current", N::None, kCurrentAttributes, "the look of the current row"},
    {"column", N::BelowChildCount, kColumnAttributes, "columns: column, column1, column2, ..."},
};

// A cell is packed with the row in the high half: row 3, column 2 is 3 << 16 | 2, or 196610.
// GetItemText is given a buffer but no size, so ask GetItemTextLength for the same cell first.
// GetCurrentItem and GetIndexFromPos return 1 even when there is no such row; the -1 is in the out
// value.
constexpr CommandSchema kListCommands[] = {
    {"DeleteItem", "row", "", "1"},
    {"GetCurrentItem", "int* out", "", "1; out = the current row or -1"},
    {"GetCountPerPage", "int* out", "", "1; out = lines per page"},
    {"GetData", "row", "DWORD* out", "1; out = the row's data value"},
    {"GetItemCount", "int* out", "", "1; out = the number of rows"},
    {"GetItemText", "row << 16 | column", "char* buffer", "1; the cell's text"},
    {"GetItemTextLength", "row << 16 | column", "", "the buffer size the text needs"},
    {"GetPos", "int* out", "", "1; out = the top row"},
    {"GetIndexFromPos", "y", "int* out", "1; out = the row at y or -1"},
    {"InsertItem", "row", "const char* text", "1; 0 past the last row"},
    {"IsSelected", "row", "int* out", "1; out = the selected flag"},
    {"ScrollPage", "rows (signed)", "", "1"},
    {"Select", "row", "1 selects, 0 clears", "1"},
    {"SetCurrentItem", "row", "", "1"},
    {"SetData", "row", "value", "1"},
    {"SetItemText", "row << 16 | column", "const char* text", "1"},
    {"SetNumbering", "1 on, 0 off", "", "1"},
    {"SetPos", "top row", "", "1"},
    {"Sort", "column", "", "1; ascending"},
    {"ReverseSort", "column", "", "1; descending"},
    {"SetItemTooltip", "row", "const char* text", "1"},
};

// "OnSelectedChanged" follows every click on a row, so a host can't take it as proof that the
// selection differs. "OnPosChanged" carries the top row here, not a slider position.
constexpr EventSchema kListEvents[] = {
    {"OnSelectedChanged", "0", "0", "after every click on a row"},
    {"OnPosChanged", "top row", "0", "the top row changed"},
    {"OnDblClk", "row", "0", "a double-click on a row"},
};

// ---- Custom item ----

constexpr AttrSchema kValueAttributes[] = {
    {"name", S::Text, nullptr, "the value's name, asked for by the host"},
    {"type", S::Choice, "int|color|bitmap", "how the value is read"},
    {"value", S::ByType, nullptr, "an integer, an RRGGBB colour or an image name"},
};

// "Value" is the one element whose attribute is read by another's word: "type" decides whether
// "value" is a number, a colour or an image name.
constexpr ElementSchema kCustomElements[] = {
    {"Value", N::BelowChildCount, kValueAttributes, "values for the host: Value, Value1, ..."},
};

// "Show" and "QueryInterface" repeat names from the plain image item because their effects differ
// here: "Show" returns 1 for a hosted window instead of 0, and "QueryInterface" also reads the
// values again.
constexpr CommandSchema kCustomCommands[] = {
    {"SetWindow", "QuorvaHostWnd* (null detaches)", "", "1"},
    {"Show", "1 shows, 0 hides", "", "1 when a window is hosted; repaints it"},
    {"SetSize", "width", "height", "1 when a window is hosted"},
    {"GetValueInt", "const char* name", "int* out", "1 when found"},
    {"GetValueColor", "const char* name", "COLORREF* out", "1 when found"},
    {"GetValueBitmap", "const char* name", "QuorvaImage** out", "1 when found with its image"},
    {"QueryInterface", "void** out", "", "0; out = the item; the values are read again"},
};

// ---- Frame ----

constexpr AttrSchema kAreaAttributes[] = {
    {"left", S::Integer, nullptr, "left edge, as in Position"},
    {"top", S::Integer, nullptr, "top edge, as in Position"},
    {"width", S::Integer, nullptr, "width, as in Position"},
    {"height", S::Integer, nullptr, "height, as in Position"},
    {"cursor", S::File, nullptr, "cursor file shown over the area"},
};

constexpr AttrSchema kMinSizeAttributes[] = {
    {"width", S::Integer, nullptr, "smallest client width"},
    {"height", S::Integer, nullptr, "smallest client height"},
};

// "titlebar" and "minsize" count as children too when the limit for "resize" numbers is set. A
// frame whose single child is "resize1" has the limit 1, so that area is not read; the first one
// has to be plain "resize".
constexpr ElementSchema kFrameElements[] = {
    {"titlebar", N::None, kAreaAttributes, "the area that drags the window"},
    {"minsize", N::None, kMinSizeAttributes, "the smallest client size"},
    {"resize", N::BelowChildCount, kAreaAttributes,
     "areas that size the window: resize, resize1, ..."},
};

// PtInResize gives two answers: the result says that the call was handled, and the out value
// whether the point lies in a resize area. Testing the result alone would treat every point as
// inside.
constexpr CommandSchema kFrameCommands[] = {
    {"GetTitleBarRect", "RECT* out", "", "1 when there is a title bar"},
    {"PtInResize", "POINT* point", "int* out", "1; out = 1 inside a resize area"},
    {"GetMinSize", "SIZE* out", "", "1 when there is a minimum size"},
};

// ---- The table ----

// clang-format off
constexpr ItemTypeSchema kItemTypes[] = {
    // type       base      shapes window  mouse  keyboard  role
    {"bitmap",     nullptr,  false, false, false, "graphic (with a tooltip or accname)",
     kItemAttributes, kItemElements, kItemCommands, {},
     "A plain image: the item made for any type not in this table."},
    {"button",     "bitmap", false, true,  true,  "push button",
     {}, kButtonElements, {}, kClickEvents,
     "A push button with a normal, a pressed and a hover image."},
    {"toggle",     "bitmap", false, true,  true,  "check button",
     {}, kToggleElements, kToggleCommands, kToggleEvents,
     "A button of several states, each with its images; the host sets the state."},
    {"slider",     "toggle", false, true,  true,  "slider",
     {}, kSliderElements, kSliderCommands, kSliderEvents,
     "A track with a thumb; its states are track images chosen by position."},
    {"MenuButton", "button", false, true,  true,  "menu item",
     {}, {}, {}, {},
     "A button of a menu bar: with a menu open, the pointer moves the menu along the bar."},
    {"static",     "bitmap", false, false, false, "static text",
     {}, kStaticElements, kStaticCommands, {},
     "A line of text set by the host, with an optional marquee."},
    {"List",       "static", false, true,  true,  "list",
     {}, kListElements, kListCommands, kListEvents,
     "A list of rows in columns, with selection, dragging, scrolling and sorting."},
    {"Custom",     "bitmap", false, false, false, "the hosted window's own",
     {}, kCustomElements, kCustomCommands, {},
     "A place for a window of the host's, with values the host reads."},
    {"border",     "bitmap", true,  false, false, nullptr,
     {}, {}, {}, {},
     "A mask that shapes the window: pixels of its transparent colour are cut away."},
    {"frame",      "bitmap", false, false, false, nullptr,
     {}, kFrameElements, kFrameCommands, {},
     "Areas that the host asks about to move and size the window."},
};
// clang-format on

constexpr AttrSchema kRootAttributes[] = {
    {"keyboard", S::OnWords, "1|true|on", "turns keyboard focus and keys on"},
    {"layered", S::OnWords, "1|true|on",
     "a window with per-pixel alpha, shaped by its pixels; a skin with a Custom item keeps "
     "its region"},
    {"scale", S::Choice, "auto", "scales the skin to the window's DPI"},
};

// The larger sheets match their scale at 96 DPI for 100 percent: 1.5 times 96 is 144 and 2 times
// 96 is 192.
constexpr AttrSchema kFileAttributes[] = {
    {"src", S::File, nullptr, "the BMP or PNG file"},
    {"alpha", S::OnWords, "1|true|on", "a 32-bit BMP's fourth byte is its alpha"},
    {"src150", S::File, nullptr, "the sheet at 1.5 times, for 144 DPI and more"},
    {"src200", S::File, nullptr, "the sheet at 2 times, for 192 DPI and more"},
};

// Image names are compared with case, as CSkinImageSource::Lookup does, whereas item names are
// not. A missing width and a missing height follow different rules, so the two rows can't share
// one description.
constexpr AttrSchema kCutAttributes[] = {
    {"Name", S::Text, nullptr, "the image's name, compared with case; required"},
    {"left", S::Integer, nullptr, "left edge in the sheet; negative counts from the right"},
    {"top", S::Integer, nullptr, "top edge; negative counts from the bottom"},
    {"width", S::Integer, nullptr, "width; 0 or absent runs to the right edge"},
    {"height", S::Integer, nullptr, "height; 0 or absent moves the bottom down by the sheet's"},
};

// The position is the layout index, so "Layout" is 0 and "Layout2" is 2. Reordering the names
// would renumber the layouts.
constexpr const char* kLayouts[] = {"Layout", "Layout1", "Layout2"};

// The values are matched to the fields by position. The file and cut attributes have the same type
// and stand side by side, so swapping them would still compile.
constexpr SkinFileSchema kSkinFile = {
    "Quorva", kRootAttributes, "Bitmap", "File", kFileAttributes, kCutAttributes, kLayouts,
};

} // namespace

Span<ItemTypeSchema> ItemTypes() {
    // The array converts to a Span that takes its length from the array type, so a new row is
    // counted without any other change.
    return kItemTypes;
}

const ItemTypeSchema& PlainItemType() {
    // Relies on "bitmap" staying the first row of the table.
    return kItemTypes[0];
}

// Scans the table from the top and returns the first match, so type names must differ by more than
// case. The pointer leads into the constant table and the caller does not own it.
const ItemTypeSchema* FindItemType(const std::string& type) {
    for (const ItemTypeSchema& row : kItemTypes) {
        if (MbsEqualNoCase(type, row.type))
            return &row;
    }
    // Null lets the caller tell an unknown type from a real "bitmap"; falling back to
    // PlainItemType is left to the caller.
    return nullptr;
}

const ItemTypeSchema* BaseOf(const ItemTypeSchema& type) {
    // The null test has to come first, since a std::string can't be built from a null pointer.
    // From "List" repeated calls give "static", then "bitmap", then null. A base name that matches
    // no row would also give null and end the chain early, so each base must be spelled as a type
    // of the table.
    return type.base != nullptr ? FindItemType(type.base) : nullptr;
}

const SkinFileSchema& SkinFile() {
    return kSkinFile;
}

} // namespace schema
