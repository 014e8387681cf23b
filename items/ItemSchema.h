// What a skin file may say, as one declarative table: for every item type the
// elements and attributes it reads with their value syntax, its commands and
// events, and whether it shapes the window or takes the mouse or the
// keyboard; for the rest of the file the root's attributes and the image
// cuts. The item factory takes its rows from here, the skin linter checks
// files against it and the skin format guide prints its tables from it.
// Platform-free: the native build compiles it too.
#pragma once

#include <cstddef>
#include <string>

namespace schema {

// A constant array seen as a range.
template <typename T> struct Span {
    const T* items = nullptr;
    std::size_t count = 0;

    constexpr Span() = default;
    template <std::size_t N> constexpr Span(const T (&array)[N]) : items(array), count(N) {}

    constexpr const T* begin() const { return items; }
    constexpr const T* end() const { return items + count; }
    constexpr std::size_t size() const { return count; }
    constexpr bool empty() const { return count == 0; }
};

// How a value is read.
enum class Syntax {
    Text,     // taken as written
    Integer,  // decimal, as atoi reads it
    Color,    // RRGGBB, hexadecimal
    Image,    // the Name of an image that a File element cuts
    File,     // a path, relative to the skin file's folder
    Choice,   // one of the words; any other leaves the default
    OnWords,  // on exactly when the value is one of the words, in any case
    OffWords, // off exactly when the value is one of the words, in any case
    ByType,   // read as the element's "type" attribute says (a Custom value)
    ItemType, // an item type of this table
};

struct AttrSchema {
    const char* name;
    Syntax syntax;
    // Choice, OnWords, OffWords: the words, separated by '|'.
    const char* words;
    const char* meaning;
};

// How an element name carries a number.
enum class Numbering {
    None,
    // stem, stem1, stem2, ...: those numbered below the element's number of
    // children are read.
    BelowChildCount,
    // State images: stem for state 0, stem1, stem2, ...; the states end at
    // the first number without a resolving image of the first element of the
    // row ("bground").
    States,
};

struct ElementSchema {
    const char* name;
    Numbering numbering;
    Span<AttrSchema> attributes;
    const char* meaning;
};

struct CommandSchema {
    const char* name;
    const char* a;
    const char* b;
    const char* result;
};

struct EventSchema {
    const char* name;
    const char* a;
    const char* b;
    const char* when;
};

struct ItemTypeSchema {
    // The "type" text, compared without regard to case.
    const char* type;
    // The type whose elements, attributes, commands and events this one has
    // too; null for the plain image item, on which every type builds.
    const char* base;
    bool shapesWindow;
    bool takesMouse;
    // Focused and operated by keys when the skin's root turns the keyboard on.
    bool takesKeyboard;
    // Accessible role; null when left out of the accessible tree.
    const char* role;
    Span<AttrSchema> attributes;
    Span<ElementSchema> elements;
    Span<CommandSchema> commands;
    Span<EventSchema> events;
    const char* summary;
};

// Every item type; the plain image item, made for any type not in the table,
// comes first.
Span<ItemTypeSchema> ItemTypes();

// The plain image item ("bitmap").
const ItemTypeSchema& PlainItemType();

// The type that the text names (without regard to case), or null.
const ItemTypeSchema* FindItemType(const std::string& type);

// The type's base, or null for the plain image item.
const ItemTypeSchema* BaseOf(const ItemTypeSchema& type);

// The rest of the file: the root element "Quorva", its attributes and
// children, the "Bitmap" section with its "File" elements and their cuts.
struct SkinFileSchema {
    const char* root;
    Span<AttrSchema> rootAttributes;
    const char* bitmapSection;
    const char* file;
    Span<AttrSchema> fileAttributes;
    // The attributes of a child of a "File" element, one cut each.
    Span<AttrSchema> cutAttributes;
    // The layouts, with their layout index as the position in the array.
    Span<const char*> layouts;
};

const SkinFileSchema& SkinFile();

} // namespace schema
