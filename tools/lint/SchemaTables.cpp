/*
 * Prints the skin schema as Markdown: first the table of the root and the images, then a section
 * for each item type in the schema's order. The text comes straight from the schema tables, so a
 * row added there appears here without a change. FormatSchemaTables joins the parts, TypeTables
 * lays out one type, and AttributeRows makes the four-column rows that both share.
 */
#include "SchemaTables.h"

#include "ItemSchema.h"

namespace {

using schema::AttrSchema;
using schema::ElementSchema;
using schema::ItemTypeSchema;
using schema::Syntax;

std::string Code(const std::string& s) {
    return "`" + s + "`";
}

// "a", "b" or "c" from a|b|c.
std::string Words(const char* words) {
    // For a|b|c the separator is chosen by whether the word ends the list: "a", then a comma
    // before "b", then "or" before "c". A null list gives one pair of empty quotes.
    std::string out;
    const std::string all = words != nullptr ? words : "";
    std::size_t from = 0;
    while (from <= all.size()) {
        std::size_t bar = all.find('|', from);
        if (bar == std::string::npos)
            bar = all.size();
        if (!out.empty())
            out += bar == all.size() ? " or " : ", ";
        out += "\"" + all.substr(from, bar - from) + "\"";
        from = bar + 1;
    }
    return out;
}

std::string SyntaxText(const AttrSchema& a) {
    switch (a.syntax) {
    case Syntax::Text:
        return "text";
    case Syntax::Integer:
        return "integer";
    case Syntax::Color:
        return "colour RRGGBB";
    case Syntax::Image:
        return "image name";
    case Syntax::File:
        return "file path";
    case Syntax::Choice:
        return Words(a.words);
    case Syntax::OnWords:
        return "on: " + Words(a.words);
    case Syntax::OffWords:
        return "off: " + Words(a.words);
    case Syntax::ByType:
        return "as `type` says";
    case Syntax::ItemType:
        break;
    }
    return "item type";
}

// Numbered elements show how their names go on: the bare name, the name with 1, then dots.
std::string ElementName(const ElementSchema& e) {
    if (e.numbering == schema::Numbering::None)
        return Code(e.name);
    return Code(e.name) + ", " + Code(std::string(e.name) + "1") + ", ...";
}

// Each row has four cells to match the headings written by the callers; the element's name is
// repeated in each row.
std::string AttributeRows(const std::string& element, schema::Span<AttrSchema> attributes) {
    std::string out;
    for (const AttrSchema& a : attributes) {
        out += "| " + element + " | " + Code(a.name) + " | " + SyntaxText(a) + " | " + a.meaning +
               " |\n";
    }
    return out;
}

std::string YesNo(bool b) {
    return b ? "yes" : "no";
}

std::string TypeTables(const ItemTypeSchema& t) {
    std::string out = "### " + Code(t.type) + "\n\n" + t.summary + "\n\n";
    out += "Builds on: " + (t.base != nullptr ? Code(t.base) : std::string("nothing")) +
           ". Shapes the window: " + YesNo(t.shapesWindow) +
           ". Takes the mouse: " + YesNo(t.takesMouse) +
           ". Takes the keyboard: " + YesNo(t.takesKeyboard) +
           ". Accessible role: " + (t.role != nullptr ? t.role : "none (not in the tree)") +
           ".\n\n";
    // A table is printed only if it would have rows, so no heading stands alone.
    if (!t.attributes.empty() || !t.elements.empty()) {
        out += "| Element | Attribute | Value | Meaning |\n|---|---|---|---|\n";
        out += AttributeRows("(the item)", t.attributes);
        for (const ElementSchema& e : t.elements) {
            // An element without attributes still gets a row of its own, which carries the
            // element's meaning; AttributeRows then adds nothing for it.
            if (e.attributes.empty())
                out += "| " + ElementName(e) + " | | | " + e.meaning + " |\n";
            out += AttributeRows(ElementName(e), e.attributes);
        }
        out += "\n";
    }
    // Commands and events have columns of their own, so they cannot share the attribute table.
    if (!t.commands.empty()) {
        out += "| Command | a | b | Result |\n|---|---|---|---|\n";
        for (const schema::CommandSchema& c : t.commands)
            out += "| " + Code(c.name) + " | " + c.a + " | " + c.b + " | " + c.result + " |\n";
        out += "\n";
    }
    if (!t.events.empty()) {
        out += "| Event | a | b | When |\n|---|---|---|---|\n";
        for (const schema::EventSchema& e : t.events)
            out += "| " + Code(e.name) + " | " + e.a + " | " + e.b + " | " + e.when + " |\n";
        out += "\n";
    }
    return out;
}

} // namespace

std::string FormatSchemaTables() {
    const schema::SkinFileSchema& file = schema::SkinFile();
    std::string out = "### The root and the images\n\n";
    out += "| Element | Attribute | Value | Meaning |\n|---|---|---|---|\n";
    out += AttributeRows(Code(file.root), file.rootAttributes);
    out += AttributeRows(Code(file.file), file.fileAttributes);
    // Cuts are described by their place, not by an element name.
    out += AttributeRows("a child of " + Code(file.file), file.cutAttributes);
    out += "\n";
    for (const ItemTypeSchema& t : schema::ItemTypes())
        out += TypeTables(t);
    return out;
}
