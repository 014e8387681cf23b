/*
 * Checks a skin file against the schema and against the images it names, and reports what the
 * loader would reject, ignore or draw differently. Run goes from the encoding to the parse, the
 * syntax and the root, then through the Bitmap sections and the layouts, and last through the
 * checks that need all items. What is learned on the way (sheets, images, items, borders) stays in
 * members of SkinLinter for later steps, so the order of the steps matters: a layout checked
 * before the images would find none defined. Offsets of the tree count in the stripped text and go
 * through the SourceMap to become lines and columns. Findings are collected as they arise and
 * sorted by place when Run returns.
 */
#include "SkinLint.h"

#include "AttrReaders.h"
#include "BmpFile.h"
#include "ItemSchema.h"
#include "NumberedName.h"
#include "SourceMap.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace {

using schema::AttrSchema;
using schema::ElementSchema;
using schema::ItemTypeSchema;
using schema::Numbering;
using schema::Syntax;

// Serves as the open upper limit for numbered names, as the starting distance in Suggestion and as
// the mark that no Bitmap section was found.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// The text in quotes, up to its first line break or tab.
std::string Quoted(const std::string& s) {
    // Cutting at the line break keeps a finding on one line of output. Without one, find_first_of
    // gives npos and substr takes the whole string.
    return "'" + s.substr(0, s.find_first_of("\r\n\t")) + "'";
}

// Skin files and images are files of reasonable size: more is not read, and
// neither is a device, a pipe or a folder that a skin names.
constexpr std::size_t kLargestFile = 64u << 20;

// On false, out may be untouched or hold part of the file, so a caller may use it only after true.
bool ReadFileBytes(const std::string& path, std::string& out) {
#ifndef _WIN32
    // Opening a pipe could wait for a writer, so the kind of file is asked before it is opened.
    // The overload with an error code answers false for a missing path instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
#endif
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.clear();
    char chunk[65536];
    // The last read usually fails because it comes up short, yet gcount tells how much it got. A
    // file of 70000 bytes gives 65536, then a failed read with 4464, then one with 0, which ends
    // the loop. Testing the stream alone would lose the tail.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        out.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Tested after each chunk, so at most one chunk beyond the limit is held in memory.
        if (out.size() > kLargestFile)
            return false;
    }
    return true;
}

std::vector<std::uint8_t> AsBytes(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Edit distance without regard to ASCII case.
std::size_t Distance(const std::string& a, const std::string& b) {
    const std::string x = MbsFoldCase(a.c_str());
    const std::string y = MbsFoldCase(b.c_str());
    // One row of the usual table is enough: before round i, row[j] is the distance between the
    // first i - 1 bytes of x and the first j bytes of y. The first row is j, the cost of inserting
    // j bytes.
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            // The old value is saved before it is overwritten, since the next column needs it as
            // its diagonal. Swapped letters cost two edits: "widht" and "width" are 2 apart.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] != y[j - 1])});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// "; did you mean 'x'?" for the nearest of the names when it is near enough.
std::string Suggestion(const std::string& name, const std::vector<std::string>& names) {
    std::string best;
    std::size_t bestDistance = kNoLimit;
    for (const std::string& candidate : names) {
        const std::size_t d = Distance(name, candidate);
        // With the strict comparison the earlier of two equally near names wins, so the order of
        // the list decides ties.
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    // Short names may differ by 2 edits, longer ones by a third of their length: 12 letters allow
    // 4. Without candidates best stays empty and nothing is suggested.
    const std::size_t allowed = std::max<std::size_t>(2, name.size() / 3);
    if (best.empty() || bestDistance > allowed)
        return std::string();
    return "; did you mean " + Quoted(best) + "?";
}

bool IsDecimal(const std::string& v) {
    // One sign may lead, but digits must follow: "-20" passes, "+" and an empty value do not.
    std::size_t i = v.empty() || (v[0] != '-' && v[0] != '+') ? 0 : 1;
    if (i == v.size())
        return false;
    for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9')
            return false;
    }
    return true;
}

bool IsRrGgBb(const std::string& v) {
    if (v.size() != 6)
        return false;
    for (const char c : v) {
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // above 0x7F may be.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// A colour value 0x00BBGGRR written RRGGBB.
std::string AsRrGgBb(std::uint32_t color) {
    // Six digits and the final zero need 7 bytes. The low byte is red and is written first:
    // 0x000080FF gives FF8000.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", color & 0xFF, color >> 8 & 0xFF,
                  color >> 16 & 0xFF);
    return text;
}

// Exchanges the outer two bytes and keeps green: 0x00112233 becomes 0x00332211. The top byte is
// dropped.
std::uint32_t SwapRedBlue(std::uint32_t color) {
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

// Compares the value with each whole word of a list such as "1|true", without regard to case. A
// null list matches nothing.
bool IsOneOf(const std::string& value, const char* words) {
    if (words == nullptr)
        return false;
    const std::string all = words;
    std::size_t from = 0;
    while (from <= all.size()) {
        // After the last bar find gives npos, which min turns into the end of the list. The loop
        // still runs when from equals the size, so an empty last word is compared too; then from
        // passes the size and the loop ends.
        const std::size_t bar = std::min(all.find('|', from), all.size());
        if (MbsEqualNoCase(value, all.substr(from, bar - from).c_str()))
            return true;
        from = bar + 1;
    }
    return false;
}

// Words written with "or" between them, each in double quotes.
std::string Listed(const char* words) {
    std::string out;
    const std::string all = words != nullptr ? words : "";
    std::size_t from = 0;
    // Each round takes one word: "a|b|c" yields "a", then a comma and "b", then "or" and "c". The
    // word that reaches the end of the list is the one that gets the "or", and a single word gets
    // no separator.
    while (from <= all.size()) {
        const std::size_t bar = std::min(all.find('|', from), all.size());
        if (!out.empty())
            out += bar == all.size() ? " or " : ", ";
        out += "\"" + all.substr(from, bar - from) + "\"";
        from = bar + 1;
    }
    return out;
}

// Returns the first attribute of that name, in keeping with the rule that a repeated attribute is
// not read. The pointer leads into the element and is good as long as the tree is left alone.
const XmlAttr* FindAttr(const XmlNode& element, const char* name) {
    for (std::size_t i = 0; i < element.AttrCount(); ++i) {
        if (MbsEqualNoCase(element.Attr(i).Name(), name))
            return &element.Attr(i);
    }
    return nullptr;
}

// Whether the element's attribute, as its schema row reads it, is on.
bool IsOnBySchema(const XmlNode& element, schema::Span<AttrSchema> known, const char* name) {
    const XmlAttr* attr = FindAttr(element, name);
    for (const AttrSchema& a : known) {
        if (attr != nullptr && MbsEqualNoCase(a.name, name))
            return IsOneOf(attr->Value(), a.words);
    }
    return false;
}

// A size at that percentage, rounded half away from zero as MulDiv rounds.
int AtPercent(int value, int percent) {
    return static_cast<int>((static_cast<long long>(value) * percent + 50) / 100);
}

// Words that people write for "on", whether or not the loader knows them. CheckValue uses this
// list and the next to tell a switch that does the opposite of what was meant from a word that
// means nothing.
bool LooksOn(const std::string& v) {
    return IsOneOf(v, "1|true|on|yes|y|enable|enabled");
}

bool LooksOff(const std::string& v) {
    return IsOneOf(v, "0|false|off|no|n|none|hide|hidden|disable|disabled");
}

// The element that the end tag ending at offset closed.
const XmlNode* ClosedAt(const XmlNode& node, std::size_t offset) {
    if (node.EndOffset() == offset)
        return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (const XmlNode* found = ClosedAt(node.Child(i), offset))
            return found;
    }
    return nullptr;
}

// The chain of a type: the type itself, then its bases.
std::vector<const ItemTypeSchema*> ChainOf(const ItemTypeSchema& type) {
    std::vector<const ItemTypeSchema*> chain;
    for (const ItemTypeSchema* t = &type; t != nullptr; t = schema::BaseOf(*t))
        chain.push_back(t);
    return chain;
}

// A File of the last Bitmap section, as the checks of its images need it.
struct FileSeen {
    std::size_t offset;
    // Its images keep their alpha: a PNG, or a 32-bit BMP with alpha on.
    bool alpha;
    // Says that the File names such a sheet, not that the sheet could be read: CheckVariant
    // reports an unreadable one on its own.
    bool src150;
    bool src200;
};

// An image that a cut of the last Bitmap section makes.
struct ImageDef {
    std::size_t offset;
    // Points at a sheet that m_sheets owns.
    const BmpFile* sheet;
    // Already normalised by CheckCut: right is greater than left and bottom greater than top. It
    // may still reach past the sheet, so code that reads pixels through it must check each
    // position.
    RECT cut;
    // Owned by m_files. Its address also tells two Files apart in CheckKeyedImages.
    const FileSeen* file;
};

// An image that a cut names but that is not made, and why.
struct UnmadeImage {
    std::size_t offset;
    // Goes in parentheses into the finding on each item that names the image.
    std::string reason;
};

struct ItemSeen {
    std::string name;
    std::size_t offset;
    // Not null. For an item named again it is the type of the first element with that name,
    // whatever the later one says.
    const ItemTypeSchema* type;
};

// What one window-shaping item says about its mask. It is kept until all items are read, because a
// later border can take over the key and later items can raise the smallest window size.
struct BorderSeen {
    std::size_t offset;
    std::string image;
    std::size_t imageOffset;
    // While this is false, the key, its text and its offset hold no value from the file.
    bool hasKey;
    std::uint32_t key;
    // The key as it was written, for quoting in findings.
    std::string keyText;
    std::size_t keyOffset;
    // From the item's Position element, and all zeros without one. A width or height of 0 or less
    // is relative to the window.
    RECT declared;
};

// The raw bytes of an attribute's value as written, and whether it was quoted.
struct RawValue {
    std::string text;
    bool quoted = false;
    bool found = false;
};

// The findings ordered by their place, each note kept after the finding it
// belongs to; the notes alone belong to none and take their own places.
std::vector<Finding> InFileOrder(const std::vector<Finding>& findings,
                                 const std::vector<Finding>& alone = {}) {
    std::vector<std::vector<Finding>> groups;
    for (const Finding& f : findings) {
        // The test for an empty list gives a note that comes first a group of its own, since
        // groups.back() needs one to exist.
        if (f.kind != FindingKind::Note || groups.empty())
            groups.emplace_back();
        groups.back().push_back(f);
    }
    for (const Finding& f : alone)
        groups.push_back({f});
    // A stable sort keeps findings at the same place in the order they were reported. Every group
    // holds at least one finding, so a[0] is there.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a[0].line != b[0].line ? a[0].line < b[0].line : a[0].column < b[0].column;
    });
    std::vector<Finding> ordered;
    for (const auto& group : groups)
        ordered.insert(ordered.end(), group.begin(), group.end());
    return ordered;
}

// One object serves one run: nothing clears the findings, images or items it has gathered. It
// hands out pointers into its own members, which stay good because the sheets and File records are
// held by unique_ptr and the tree is not changed after the parse.
class SkinLinter {
  public:
    SkinLinter(std::string path, const std::string& bytes, const LintOptions& options)
        : m_path(std::move(path)), m_map(bytes), m_options(options) {}

    std::vector<Finding> Run();

  private:
    // ---- Reporting ----
    void AtFile(FindingKind kind, std::size_t fileOffset, const std::string& text) {
        // Takes an offset in the file as it was given, which the encoding check and the unclosed
        // comment need. Offsets from the tree count in the stripped text and must go through At.
        const SourcePlace place = m_map.PlaceOf(fileOffset);
        m_findings.push_back(Finding{m_path, place.line, place.column, kind, text});
    }
    void At(FindingKind kind, std::size_t offset, const std::string& text) {
        AtFile(kind, m_map.FileOffset(offset), text);
    }
    void Error(std::size_t offset, const std::string& text) {
        At(FindingKind::Error, offset, text);
    }
    void Warning(std::size_t offset, const std::string& text) {
        At(FindingKind::Warning, offset, text);
    }
    // Has to be called right after the finding it explains: InFileOrder joins a note to whatever
    // was reported just before it.
    void Note(std::size_t offset, const std::string& text) { At(FindingKind::Note, offset, text); }
    // A note that follows no finding of its own.
    void NoteAlone(std::size_t offset, const std::string& text) {
        // Kept in a list apart, since in m_findings the note would be joined to an unrelated
        // finding.
        const SourcePlace place = m_map.PlaceOf(m_map.FileOffset(offset));
        m_notesAlone.push_back(Finding{m_path, place.line, place.column, FindingKind::Note, text});
    }
    std::size_t LineOf(std::size_t offset) const { return m_map.PlaceOfStripped(offset).line; }
    // An attribute without a value has no value offset, so its name is pointed at instead.
    static std::size_t ValueAt(const XmlAttr& attr) {
        return attr.ValueOffset() != kXmlNoOffset ? attr.ValueOffset() : attr.NameOffset();
    }

    // ---- The file as text ----
    bool CheckEncoding();
    void CheckSyntax();
    void CheckUnclosed(const XmlNode& node, bool skipThis);
    void CheckStrayText(const XmlNode& node);
    void StrayTextIn(std::size_t from, std::size_t to);
    std::size_t StartTagEnd(std::size_t start) const;
    RawValue RawOf(const XmlAttr& attr) const;

    // ---- The root and the images ----
    const XmlNode* CheckRoot();
    void CheckRootChildren(const XmlNode& root);
    void CheckBitmapSection(const XmlNode& bitmap, bool last);
    void CheckFile(const XmlNode& file, bool last);
    void CheckCut(const XmlNode& cut, const BmpFile* sheet, const FileSeen* file, bool last);
    const BmpFile* LoadSheet(const XmlAttr& src);
    void CheckFourthBytes(const XmlAttr& src, const BmpFile& sheet, bool alpha);
    void CheckVariant(const XmlAttr& variant, int percent, const BmpFile* sheet);

    // ---- Layouts and items ----
    void CheckLayout(const XmlNode& layout);
    void CheckItem(const XmlNode& item);
    void CheckItemElements(const XmlNode& item, const ItemTypeSchema& type);
    void CheckKeyedImages(const XmlNode& item, const ItemTypeSchema& type);
    void CheckLayered();
    // The states that the elements of the stem (stem, stem1, ...) give images.
    std::size_t ToggleStateCount(const XmlNode& item, const char* stem) const;
    void CheckBorders();
    void CheckMaskSize(const BorderSeen& border, int w, int h);
    // Makes the smallest window size known to hold the rectangle.
    void Reach(const RECT& r);

    // ---- Attributes and values ----
    void CheckAttributes(const XmlNode& element, schema::Span<AttrSchema> known,
                         const std::string& reader);
    void CheckAttributesOfChain(const XmlNode& element, const std::vector<const AttrSchema*>& known,
                                const std::string& reader);
    void CheckValue(const XmlNode& element, const XmlAttr& attr, const AttrSchema& rule);
    void CheckInteger(const XmlAttr& attr);
    void CheckColor(const XmlAttr& attr);
    void CheckImageName(const XmlAttr& attr);
    void CheckFileName(const XmlAttr& attr, const char* what);
    void CheckRectPairs(const XmlNode& element);
    void CheckUnquoted(const XmlNode& element, std::size_t index);
    std::string Resolve(const std::string& name) const;

    std::string m_path;
    SourceMap m_map;
    LintOptions m_options;
    // The stripped text again, with a closing zero for the parser. It must match the stripped text
    // byte for byte, since the tree's offsets are used as positions in that text.
    std::vector<char> m_text;
    // m_root, m_layered and the attribute pointers used by the checks lead into this tree, so it
    // must not be parsed again or changed during a run.
    XmlNode m_tree;
    std::vector<XmlError> m_errors;
    std::vector<Finding> m_findings;
    std::vector<Finding> m_notesAlone;
    // Held through pointers so that the records keep their addresses while the vector grows;
    // ImageDef points at them.
    std::vector<std::unique_ptr<FileSeen>> m_files;
    // The root's layered attribute when it is on, and whether the skin scales.
    const XmlAttr* m_layered = nullptr;
    // Set from the root's attributes before any layout is checked, since CheckKeyedImages depends
    // on it.
    bool m_scales = false;
    // The sheets live as long as the linter, for the same reason as the File records: each
    // ImageDef points at one.
    std::vector<std::unique_ptr<BmpFile>> m_sheets;
    // The key is the image's name as written, case included. Only cuts of the last Bitmap section
    // get in.
    std::map<std::string, ImageDef> m_images;
    // Looked up only after m_images, so an image that some other cut did make is not reported as
    // unmade.
    std::map<std::string, UnmadeImage> m_unmade;
    // Tells a skin whose Bitmap section lacks the name from one without such a section; it affects
    // just the wording in CheckImageName.
    bool m_haveImages = false;
    // In reading order over all layouts, with an entry for each named item element, repeats
    // included.
    std::vector<ItemSeen> m_items;
    std::vector<BorderSeen> m_borders;
    // The smallest window that the frame's minimum size and the items at
    // fixed places call for.
    struct {
        long cx = 0;
        long cy = 0;
    } m_smallestWindow;
    // The tree itself or one of its direct children. Null ends the run early.
    const XmlNode* m_root = nullptr;
};

// ---- The file as text ---------------------------------------------------------------

bool SkinLinter::CheckEncoding() {
    const std::string& file = m_map.File();
    // With 0 as its starting position rfind can match at the very beginning only, so the rest of
    // the file is not searched.
    const auto starts = [&](const char* prefix) { return file.rfind(prefix, 0) == 0; };
    // UTF-16 without a mark is told by a zero in the first two bytes: '<' is stored as 3C 00 or 00
    // 3C. This is the one case that returns false, because the checks after it read the text byte
    // by byte.
    if (starts("\xFF\xFE") || starts("\xFE\xFF") ||
        (file.size() >= 2 && (file[0] == '\0' || file[1] == '\0'))) {
        AtFile(FindingKind::Error, 0,
               "the file is UTF-16: skin files are read as bytes in the ANSI code page "
               "(949 for Korean); save it in that code page");
        return false;
    }
    if (starts("\xEF\xBB\xBF")) {
        AtFile(FindingKind::Error, 0,
               "the file begins with a UTF-8 byte-order mark: in code page 949 its last byte and "
               "the '<' after it read as one character, so the root element is not found and the "
               "load fails with \"not enclosed in a <Quorva> tag\"; save the file without it");
    }
    // Text in UTF-8: three-byte sequences that are valid UTF-8 all through.
    bool sawSequence = false;
    std::size_t first = 0;
    for (std::size_t i = starts("\xEF\xBB\xBF") ? 3 : 0; i < file.size();) {
        const unsigned char c = static_cast<unsigned char>(file[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Korean syllables take three bytes in UTF-8, with a lead byte from E0 to EF and two bytes
        // from 80 to BF: EA B0 80 is one of them. Just the shape of the bytes is tested.
        const bool three = (c >> 4) == 14 && i + 2 < file.size() &&
                           (static_cast<unsigned char>(file[i + 1]) & 0xC0) == 0x80 &&
                           (static_cast<unsigned char>(file[i + 2]) & 0xC0) == 0x80;
        // A single byte that does not fit ends the search without a warning, since the text may
        // then be in the ANSI code page. B0 A1, for instance, fails at B0. The warning therefore
        // needs every non-ASCII byte of the file to belong to such a sequence.
        if (!three)
            return true;
        if (!sawSequence)
            first = i;
        sawSequence = true;
        i += 3;
    }
    if (sawSequence) {
        AtFile(FindingKind::Warning, first,
               "text in UTF-8: the library reads skin files in the ANSI code page, so this text "
               "shows garbled; write Korean text in code page 949");
    }
    return true;
}

void SkinLinter::CheckSyntax() {
    // This position is already one in the file, so it goes to AtFile without conversion.
    if (m_map.UnclosedComment() != std::string::npos) {
        AtFile(FindingKind::Error, m_map.UnclosedComment(),
               "comment is never closed with '-->': the rest of the file is dropped");
    }
    const std::string& text = m_map.Stripped();
    for (const XmlError& e : m_errors) {
        switch (e.code) {
        case 1:
            Error(e.offset - 1, "'/' in a start tag must be followed by '>': the element ends "
                                "here with the attributes read so far");
            break;
        case 2:
            Error(e.offset, "end tag is never finished with '>'");
            break;
        case 3: {
            // The two names are cut out of the parser's message, so this depends on its wording.
            // From '<Item> ... </item>' in single quotes, the part between the first '< and ">
            // ..." gives Item, and the part between the first </ and the last >' gives item. A
            // change of that message in the parser must be followed here.
            const std::size_t tag = text.rfind("</", e.offset);
            const std::size_t open = e.text.find("'<") + 2;
            const std::string opened = e.text.substr(open, e.text.find("> ...") - open);
            const std::size_t close = e.text.find("</") + 2;
            const std::string closer = e.text.substr(close, e.text.rfind(">'") - close);
            // A declaration read as the root is reported as such.
            if (opened.rfind("?", 0) == 0)
                break;
            // The offset lies at the end of the end tag, so searching backwards for "</" finds
            // where the tag starts, which is the better place to show.
            Error(tag == std::string::npos ? e.offset : tag,
                  "end tag '</" + closer + ">' does not match '<" + opened +
                      ">' (names compare with case): it closes '<" + opened + ">' all the same");
            // Such an end tag closes the element all the same, so the element whose end offset
            // equals this one is the one it closed. The note must directly follow the error.
            if (const XmlNode* closed = ClosedAt(m_tree, e.offset))
                Note(closed->StartOffset(), "'<" + opened + ">' opened here");
            break;
        }
        default:
            Error(e.offset, "attribute name followed by neither '=' nor a space: the rest of "
                            "the tag is lost");
            break;
        }
    }
    // Catches a file that stops in the middle of a tag: no '>' comes after the last '<'.
    const std::size_t lastOpen = text.rfind('<');
    if (lastOpen != std::string::npos && text.find('>', lastOpen) == std::string::npos)
        Error(lastOpen, "the file ends inside this tag");
}

// skipThis: the node is the declaration read as the root, around the real root.
void SkinLinter::CheckUnclosed(const XmlNode& node, bool skipThis) {
    // An element with a start but no end was left open. Each open element gets its own error, so
    // an unclosed child inside an unclosed parent gives two. skipThis spares the top node alone;
    // its children are checked as usual.
    if (node.EndOffset() == kXmlNoOffset && node.StartOffset() != kXmlNoOffset && !skipThis)
        Error(node.StartOffset(), "'<" + node.Name() + ">' is never closed");
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        CheckUnclosed(node.Child(i), false);
}

// The position after the '>' (or "/>") that ends the start tag at start, read
// as the reader reads attributes: quoted values run to their quote, unquoted
// ones to a space or '>', a backslash escapes the next byte.
std::size_t SkinLinter::StartTagEnd(std::size_t start) const {
    // For <a b="x>y"> starting at 0, the name ends at 2, the value runs from 6 to the quote at 9,
    // and the '>' at 10 gives 11. Searching for the first '>' would stop inside the value.
    const std::string& t = m_map.Stripped();
    std::size_t p = start + 1;
    while (p < t.size() && t[p] != ' ' && t[p] != '/' && t[p] != '>')
        ++p;
    while (p < t.size()) {
        while (p < t.size() && t[p] == ' ')
            ++p;
        if (p >= t.size())
            break;
        if (t[p] == '>')
            return p + 1;
        // A '/' ends the tag even without a '>' after it, just as CheckSyntax reports it: the
        // element ends there with the attributes read so far.
        if (t[p] == '/')
            return p + 1 < t.size() && t[p + 1] == '>' ? p + 2 : p + 1;
        while (p < t.size() && t[p] != ' ' && t[p] != '=')
            ++p;
        while (p < t.size() && t[p] == ' ')
            ++p;
        // A name without '=' is an attribute without a value; what follows it is read as the next
        // attribute.
        if (p >= t.size() || t[p] != '=')
            continue;
        ++p;
        while (p < t.size() && t[p] == ' ')
            ++p;
        if (p < t.size() && (t[p] == '"' || t[p] == '\'')) {
            const char quote = t[p++];
            // An escaped quote does not end the value. The step of 2 can pass the end of the text,
            // so the loops test p again before they read.
            while (p < t.size() && t[p] != quote)
                p += t[p] == '\\' ? 2 : 1;
            ++p;
        } else {
            while (p < t.size() && t[p] != ' ' && t[p] != '>')
                p += t[p] == '\\' ? 2 : 1;
        }
    }
    return t.size();
}

RawValue SkinLinter::RawOf(const XmlAttr& attr) const {
    RawValue raw;
    const std::string& t = m_map.Stripped();
    const std::size_t at = attr.ValueOffset();
    // Without a value offset the result stays empty with found false, which callers must test
    // before they use the text.
    if (at == kXmlNoOffset || at > t.size())
        return raw;
    raw.found = true;
    // The value offset points behind the quote, so the byte before it tells whether there is one
    // and which one ends the value.
    raw.quoted = at > 0 && (t[at - 1] == '"' || t[at - 1] == '\'');
    std::size_t p = at;
    if (raw.quoted) {
        const char quote = t[at - 1];
        while (p < t.size() && t[p] != quote)
            p += t[p] == '\\' ? 2 : 1;
    } else {
        while (p < t.size() && t[p] != ' ' && t[p] != '>')
            p += t[p] == '\\' ? 2 : 1;
    }
    // A backslash as the last byte moves p past the end, hence the min. The text keeps its
    // backslashes, which the attribute's own value has lost; CheckValue relies on that difference.
    raw.text = t.substr(at, std::min(p, t.size()) - at);
    return raw;
}

void SkinLinter::StrayTextIn(std::size_t from, std::size_t to) {
    const std::string& t = m_map.Stripped();
    // Gives one warning for each gap between tags, showing the first words in it: from the first
    // byte that is not blank to the end of that line, 24 bytes at most. An empty gap, or one whose
    // start lies past its end, gives nothing.
    to = std::min(to, t.size());
    std::size_t p = from;
    while (p < to && IsBlank(t[p]))
        ++p;
    if (p >= to)
        return;
    std::size_t end = p;
    while (end < to && t[end] != '\r' && t[end] != '\n' && end - p < 24)
        ++end;
    Warning(p,
            "text " + Quoted(t.substr(p, end - p)) + " is not part of any value: nothing reads it");
}

void SkinLinter::CheckStrayText(const XmlNode& node) {
    if (node.StartOffset() == kXmlNoOffset)
        return;
    // Text directly inside the node is what lies between its start tag, its children and its end
    // tag. from moves along as the end of the last part that was dealt with.
    std::size_t from = StartTagEnd(node.StartOffset());
    // An element closed by "/>" ends with its start tag and has no content.
    if (node.EndOffset() != kXmlNoOffset && from >= node.EndOffset())
        return;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const XmlNode& child = node.Child(i);
        if (child.StartOffset() == kXmlNoOffset)
            return;
        StrayTextIn(from, child.StartOffset());
        CheckStrayText(child);
        // An unclosed child reaches to the end of the text and has checked that stretch itself, so
        // nothing is left for this node.
        if (child.EndOffset() == kXmlNoOffset)
            return;
        from = child.EndOffset();
    }
    const std::string& t = m_map.Stripped();
    if (node.EndOffset() == kXmlNoOffset) {
        StrayTextIn(from, t.size());
        return;
    }
    // Searching backwards from the last byte of the element finds the '<' of its end tag. The test
    // against from makes sure that this '<' lies behind the last child.
    const std::size_t endTag = t.rfind('<', node.EndOffset() - 1);
    if (endTag != std::string::npos && endTag >= from)
        StrayTextIn(from, endTag);
}

// ---- Attributes and values ------------------------------------------------------------

std::string SkinLinter::Resolve(const std::string& name) const {
    // A leading slash of either kind or a colon as the second character makes a path absolute.
    // Other names are relative to the folder of the skin file: "x.bmp" named in "skins/a.xml"
    // becomes "skins/x.bmp". If the skin's path has no folder, the name is used as it is.
    const bool absolute = (!name.empty() && (name[0] == '/' || name[0] == '\\')) ||
                          (name.size() > 1 && name[1] == ':');
    if (absolute)
        return name;
    const std::size_t slash = m_path.find_last_of("\\/");
    return slash == std::string::npos ? name : m_path.substr(0, slash + 1) + name;
}

void SkinLinter::CheckUnquoted(const XmlNode& element, std::size_t index) {
    const XmlAttr& attr = element.Attr(index);
    const RawValue raw = RawOf(attr);
    if (!raw.found || raw.quoted)
        return;
    // An unquoted value runs to a space or '>', so in src=a.bmp/> the slash becomes part of the
    // value and the element stays open.
    if (!raw.text.empty() && raw.text.back() == '/') {
        Error(ValueAt(attr), "the unquoted value " + Quoted(raw.text) +
                                 " takes the '/', so the element is not closed here; put the "
                                 "value in quotes");
        return;
    }
    // An attribute without a value right after an unquoted one is most likely the rest of that
    // value: text=Open file gives the value Open and an attribute named file.
    if (index + 1 < element.AttrCount() && element.Attr(index + 1).ValueOffset() == kXmlNoOffset) {
        Error(ValueAt(attr), "the unquoted value " + Quoted(attr.Value()) + " ends at the space; " +
                                 Quoted(element.Attr(index + 1).Name()) +
                                 " is read as an attribute of its own; put the value in quotes");
    }
}

void SkinLinter::CheckInteger(const XmlAttr& attr) {
    const std::string& v = attr.Value();
    if (IsDecimal(v))
        return;
    // The finding shows the number that the parser makes of the text, so that the author sees the
    // effect.
    const std::string read = std::to_string(ParseDecimal(v));
    // The percent sign is tested before the unit, as it shows a wrong idea of how relative sizes
    // work. A number with "px", such as 12px, is just a warning; anything else that is not a
    // number is an error.
    if (v.find('%') != std::string::npos) {
        Error(ValueAt(attr), Quoted(v) + " is read as " + read +
                                 " pixels, not as a share: a width or height of 0 or less is "
                                 "relative to the window (0 the whole, -20 all but 20 pixels)");
    } else if (v.size() > 2 && MbsEqualNoCase(v.substr(v.size() - 2), "px") &&
               IsDecimal(v.substr(0, v.size() - 2))) {
        Warning(ValueAt(attr),
                Quoted(v) + " is read as " + read + ": values are pixels, written without a unit");
    } else {
        Error(ValueAt(attr), Quoted(v) + " is not a decimal integer: it is read as " + read);
    }
}

void SkinLinter::CheckColor(const XmlAttr& attr) {
    const std::string& v = attr.Value();
    // Six hexadecimal digits in either case pass. For other text the finding shows the colour that
    // ParseColor makes of it.
    if (IsRrGgBb(v))
        return;
    Error(ValueAt(attr), "colour " + Quoted(v) + " is read as " + AsRrGgBb(ParseColor(v)) +
                             ": write six hexadecimal digits RRGGBB, without '#'");
}

void SkinLinter::CheckImageName(const XmlAttr& attr) {
    const std::string& name = attr.Value();
    // The reasons are tried from the most exact to the least: made, known but not made, differing
    // in case only, and unknown with a suggestion.
    if (m_images.count(name) != 0)
        return;
    const auto unmade = m_unmade.find(name);
    if (unmade != m_unmade.end()) {
        Error(ValueAt(attr),
              "the image " + Quoted(name) + " is not made (" + unmade->second.reason + ", line " +
                  std::to_string(LineOf(unmade->second.offset)) + "): the item draws without it");
        return;
    }
    // Filled while looking for a name that differs in case, and then used for the suggestion. With
    // no images it stays empty and nothing is suggested.
    std::vector<std::string> names;
    for (const auto& entry : m_images) {
        if (MbsEqualNoCase(entry.first, name.c_str())) {
            Error(ValueAt(attr), "no File defines the image " + Quoted(name) + "; " +
                                     Quoted(entry.first) +
                                     " differs in case, and image names compare with case");
            return;
        }
        names.push_back(entry.first);
    }
    const std::string where =
        m_haveImages ? "no File defines the image " : "the skin has no images, so not ";
    Error(ValueAt(attr),
          where + Quoted(name) + ": the item draws without it" + Suggestion(name, names));
}

void SkinLinter::CheckFileName(const XmlAttr& attr, const char* what) {
    const std::string& name = attr.Value();
    // An empty value names no file, so there is nothing to look for.
    if (name.empty())
        return;
    std::string bytes;
    if (!ReadFileBytes(Resolve(name), bytes))
        Error(ValueAt(attr), std::string(what) + " " + Quoted(name) + " does not exist");
}

void SkinLinter::CheckValue(const XmlNode& element, const XmlAttr& attr, const AttrSchema& rule) {
    const std::string& v = attr.Value();
    const RawValue raw = RawOf(attr);
    // The check needs the raw text, since the backslashes are gone from the parsed value. The
    // value is still checked by its syntax afterwards, so one attribute can give two findings.
    if (raw.found && raw.text.find('\\') != std::string::npos) {
        Error(ValueAt(attr), "backslashes are removed from values: " + Quoted(raw.text) +
                                 " is read as " + Quoted(v) +
                                 (rule.syntax == Syntax::File ? "; write paths with '/'" : ""));
    }
    switch (rule.syntax) {
    case Syntax::Integer:
        CheckInteger(attr);
        break;
    case Syntax::Color:
        CheckColor(attr);
        break;
    case Syntax::Image:
        CheckImageName(attr);
        break;
    case Syntax::File:
        // A File's sheets are read and checked with its cuts.
        if (!MbsEqualNoCase(element.Name(), schema::SkinFile().file))
            CheckFileName(attr, "file");
        break;
    case Syntax::Choice:
        if (!IsOneOf(v, rule.words)) {
            Warning(ValueAt(attr), Quoted(v) + " is not a word that " + rule.name + " reads (" +
                                       Listed(rule.words) + "): it leaves the default");
        }
        break;
    case Syntax::OnWords:
        // With the single word "1" in the list, "1" passes and "true" is an error, since it was
        // meant as on but counts as off. "0" gets no finding because off is what it means, and
        // "maybe" is a warning.
        if (IsOneOf(v, rule.words))
            break;
        if (LooksOn(v)) {
            Error(ValueAt(attr), Quoted(v) + " does not turn " + rule.name + " on: only " +
                                     Listed(rule.words) + " does");
        } else if (!LooksOff(v)) {
            Warning(ValueAt(attr), Quoted(v) + " counts as off: only " + Listed(rule.words) +
                                       " turns " + rule.name + " on");
        }
        break;
    case Syntax::OffWords:
        // The mirror image: with "0" in the list, "false" is an error since the thing stays on,
        // "1" gets no finding, and "maybe" is a warning.
        if (IsOneOf(v, rule.words))
            break;
        if (LooksOff(v)) {
            Error(ValueAt(attr), Quoted(v) + " still counts as on: only " + Listed(rule.words) +
                                     " turns " + rule.name + " off");
        } else if (!LooksOn(v)) {
            Warning(ValueAt(attr), Quoted(v) + " counts as on: only " + Listed(rule.words) +
                                       " turns " + rule.name + " off");
        }
        break;
    // How the value is read depends on the element's own type attribute. With a type other than
    // these three, or none, the value is not checked.
    case Syntax::ByType: {
        std::string type;
        GetAttr(element, "type", type);
        if (MbsEqualNoCase(type, "int"))
            CheckInteger(attr);
        else if (MbsEqualNoCase(type, "color"))
            CheckColor(attr);
        else if (MbsEqualNoCase(type, "bitmap"))
            CheckImageName(attr);
        break;
    }
    case Syntax::ItemType:
    case Syntax::Text:
        break;
    }
}

void SkinLinter::CheckRectPairs(const XmlNode& element) {
    const auto has = [&](const char* name) {
        std::string v;
        return GetAttr(element, name, v);
    };
    const auto pair = [&](const char* a, const char* b) {
        // Both there or both missing is fine. Otherwise the finding goes to the one that was
        // given, which the loop looks up for its offset.
        if (has(a) == has(b))
            return;
        const char* given = has(a) ? a : b;
        const char* missing = has(a) ? b : a;
        for (std::size_t i = 0; i < element.AttrCount(); ++i) {
            if (MbsEqualNoCase(element.Attr(i).Name(), given)) {
                Warning(element.Attr(i).NameOffset(),
                        Quoted(given) + " without " + Quoted(missing) +
                            " is not read: the two count only together");
                return;
            }
        }
    };
    pair("left", "top");
    pair("width", "height");
}

void SkinLinter::CheckAttributesOfChain(const XmlNode& element,
                                        const std::vector<const AttrSchema*>& known,
                                        const std::string& reader) {
    // Collected once for the suggestions. The list of rules runs from the item's own type to its
    // bases, and the first rule that fits a name is used.
    std::vector<std::string> names;
    for (const AttrSchema* a : known)
        names.push_back(a->name);
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < element.AttrCount(); ++i) {
        const XmlAttr& attr = element.Attr(i);
        // Runs before the name is looked up, because a badly quoted value is often the cause of an
        // unknown attribute behind it.
        CheckUnquoted(element, i);
        std::string name = attr.Name();
        // The parser separates attributes at spaces only, so a line break or a tab before a name
        // becomes part of that name. real is where the proper name starts, or npos when the name
        // holds nothing else.
        const std::size_t real = name.find_first_not_of("\r\n\t");
        // Line breaks or tabs before the closing '>' look like an attribute without a name or a
        // value; they do no harm and are passed over.
        if (real == std::string::npos && attr.Value().empty())
            continue;
        const AttrSchema* rule = nullptr;
        for (const AttrSchema* a : known)
            rule = rule != nullptr ? rule : (MbsEqualNoCase(name, a->name) ? a : nullptr);
        if (rule == nullptr && real != std::string::npos && real > 0) {
            const std::string bare = name.substr(real);
            for (const AttrSchema* a : known) {
                if (MbsEqualNoCase(bare, a->name)) {
                    Error(attr.NameOffset() + real,
                          Quoted(bare) +
                              " after a line break and a tab is read as an attribute "
                              "whose name begins with those bytes, not as " +
                              Quoted(a->name) + ": indent continued lines with spaces");
                    rule = a;
                    break;
                }
            }
            // Since the attribute is not read under its proper name, it is neither checked nor
            // counted as seen: a correct one later on is the first that is read.
            if (rule != nullptr)
                continue;
        }
        if (rule == nullptr) {
            // Suggestions are looked up for the name without its leading line breaks and tabs,
            // which would otherwise count as edits.
            const std::string shown = real == std::string::npos ? name : name.substr(real);
            Error(attr.NameOffset() + (real == std::string::npos ? 0 : real),
                  reader + " does not read the attribute " + Quoted(shown) +
                      Suggestion(shown, names));
            continue;
        }
        // The rule's name in one case stands for all spellings, so Width after width counts as a
        // repeat. The repeat's value is not checked because the first is the one read.
        const std::string folded = MbsFoldCase(rule->name);
        if (std::find(seen.begin(), seen.end(), folded) != seen.end()) {
            Warning(attr.NameOffset(),
                    "the attribute " + Quoted(attr.Name()) + " is given again: the first is read");
            continue;
        }
        seen.push_back(folded);
        CheckValue(element, attr, *rule);
    }
}

void SkinLinter::CheckAttributes(const XmlNode& element, schema::Span<AttrSchema> known,
                                 const std::string& reader) {
    // Wraps a single schema table for the check of a whole chain. An empty table makes every
    // attribute of the element an unknown one.
    std::vector<const AttrSchema*> list;
    for (const AttrSchema& a : known)
        list.push_back(&a);
    CheckAttributesOfChain(element, list, reader);
}

// ---- The root and the images ------------------------------------------------------------

const XmlNode* SkinLinter::CheckRoot() {
    const std::string& root = schema::SkinFile().root;
    if (MbsEqualNoCase(m_tree.Name(), root.c_str()))
        return &m_tree;
    // When the root is wrong, a direct child with the right name is returned after the error, so
    // that the rest of the skin is still checked. This is the usual case of an XML declaration,
    // which the parser reads as an element around the real root. Null means that there is nothing
    // to go on with.
    const XmlNode* inner = nullptr;
    for (std::size_t i = 0; i < m_tree.ChildCount() && inner == nullptr; ++i) {
        if (MbsEqualNoCase(m_tree.Child(i).Name(), root.c_str()))
            inner = &m_tree.Child(i);
    }
    // An empty file gives a tree without a start, and the error then goes to the beginning.
    const std::size_t at = m_tree.StartOffset() != kXmlNoOffset ? m_tree.StartOffset() : 0;
    const std::string failure = ": the skin does not load (\"not enclosed in a <Quorva> tag\")";
    if (m_tree.Name().empty()) {
        Error(at, "no root element" + failure);
    } else if (m_tree.Name().rfind("?xml", 0) == 0) {
        Error(at, "the XML declaration is read as the root element '" + m_tree.Name() + "'" +
                      failure + "; remove it");
    } else {
        Error(at, "the root element is " + Quoted(m_tree.Name()) + ", not 'Quorva'" + failure);
    }
    return inner;
}

void SkinLinter::CheckRootChildren(const XmlNode& root) {
    const schema::SkinFileSchema& file = schema::SkinFile();
    CheckAttributes(root, file.rootAttributes, "the root element");
    // Both switches are taken here, ahead of the layouts whose checks use them.
    if (IsOnBySchema(root, file.rootAttributes, "layered"))
        m_layered = FindAttr(root, "layered");
    const XmlAttr* scale = FindAttr(root, "scale");
    m_scales = scale != nullptr && IsOneOf(scale->Value(), "auto");
    std::vector<std::string> names = {file.bitmapSection};
    for (const char* layout : file.layouts)
        names.push_back(layout);
    // The last section has to be known before the first is checked, since each check needs to know
    // whether its images count.
    std::size_t lastBitmap = kNoLimit;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (MbsEqualNoCase(root.Child(i).Name(), file.bitmapSection))
            lastBitmap = i;
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const XmlNode& child = root.Child(i);
        if (MbsEqualNoCase(child.Name(), file.bitmapSection)) {
            if (i != lastBitmap) {
                Warning(child.StartOffset(),
                        "this Bitmap section is replaced by the one at line " +
                            std::to_string(LineOf(root.Child(lastBitmap).StartOffset())) +
                            ": only the images of the last one remain");
            }
            // Sections that are replaced are still checked in full, but their images are not
            // entered.
            CheckBitmapSection(child, i == lastBitmap);
        }
    }
    // A second pass, so that a layout written before the Bitmap section still finds the images
    // defined.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const XmlNode& child = root.Child(i);
        if (MbsEqualNoCase(child.Name(), file.bitmapSection))
            continue;
        bool layout = false;
        for (const char* name : file.layouts)
            layout = layout || MbsEqualNoCase(child.Name(), name);
        if (layout) {
            CheckLayout(child);
            continue;
        }
        std::string name;
        // The real layouts were dealt with above, so a number that reaches the count of layouts
        // means a name such as Layout3. A name that is not numbered this way gives a negative
        // number and goes on to the next tests.
        const int number = NumberOfNumberedName(child.Name(), "Layout", kNoLimit);
        if (number >= static_cast<int>(file.layouts.size())) {
            Error(child.StartOffset(), Quoted(child.Name()) +
                                           " is not read: the layouts are Layout, Layout1 and "
                                           "Layout2; its items never appear");
        } else if (GetAttr(child, "name", name) || GetAttr(child, "type", name) ||
                   MbsEqualNoCase(child.Name(), "Item")) {
            // An element with a name or a type, or one called Item, is taken for an item in the
            // wrong place, which helps more than saying that the root does not read it.
            Error(child.StartOffset(), "an item outside a layout is not read: items go inside "
                                       "Layout, Layout1 or Layout2");
        } else {
            Error(child.StartOffset(), "the root does not read the element " +
                                           Quoted(child.Name()) + Suggestion(child.Name(), names));
        }
    }
}

void SkinLinter::CheckBitmapSection(const XmlNode& bitmap, bool last) {
    const schema::SkinFileSchema& file = schema::SkinFile();
    // The section has no attributes, so the empty table reports each one given.
    CheckAttributes(bitmap, {}, "Bitmap");
    // Set even if the section turns out to hold no usable File.
    if (last)
        m_haveImages = true;
    for (std::size_t i = 0; i < bitmap.ChildCount(); ++i) {
        const XmlNode& child = bitmap.Child(i);
        if (MbsEqualNoCase(child.Name(), file.file)) {
            CheckFile(child, last);
        } else {
            Error(child.StartOffset(), "Bitmap does not read the element " + Quoted(child.Name()) +
                                           ": it reads File elements" +
                                           Suggestion(child.Name(), {file.file}));
        }
    }
}

// Returns null after an error, when no image can be made from the sheet. The warnings further down
// still return it. Each File reads its own copy, even if two name the same file.
const BmpFile* SkinLinter::LoadSheet(const XmlAttr& src) {
    const std::string& name = src.Value();
    std::string bytes;
    if (!ReadFileBytes(Resolve(name), bytes)) {
        Error(ValueAt(src), "BMP file " + Quoted(name) +
                                " does not exist: none of its images is made (the load still "
                                "says \"skin loaded\")");
        return nullptr;
    }
    auto sheet = std::make_unique<BmpFile>(ReadBmp(AsBytes(bytes)));
    switch (sheet->status) {
    // Only the size of a PNG is known, so its cuts can be checked against its edges, but its
    // pixels stay empty and CheckBorders passes them over.
    case BmpStatus::Png:
        // A PNG is decoded whatever its name; its pixels stay unread here.
        if (sheet->width > 0 && sheet->height > 0)
            break;
        Error(ValueAt(src), Quoted(name) + " is a PNG file without a readable header: the "
                                           "loader cannot decode it, so none of its images is "
                                           "made");
        return nullptr;
    case BmpStatus::NotBmp:
        Error(ValueAt(src), Quoted(name) +
                                " is not a BMP file: the loader cannot read it, so none of its "
                                "images is made");
        return nullptr;
    case BmpStatus::Truncated:
        Error(ValueAt(src),
              "BMP file " + Quoted(name) + " is cut off" +
                  (sheet->missingBytes != 0 ? " (" + std::to_string(sheet->missingBytes) +
                                                  " bytes of its pixels are missing)"
                                            : std::string()) +
                  ": the loader cannot read it, so none of its images is made");
        return nullptr;
    case BmpStatus::Embedded:
        Error(ValueAt(src), "BMP file " + Quoted(name) +
                                " holds a JPEG or PNG image, which the loader does not draw");
        return nullptr;
    case BmpStatus::Ok:
        break;
    }
    if (sheet->topDown) {
        Warning(ValueAt(src), "BMP file " + Quoted(name) +
                                  " is stored top-down: Wine's loader reads such files as black; "
                                  "save it bottom-up");
    }
    if (sheet->UsesBitFields()) {
        Warning(ValueAt(src), "BMP file " + Quoted(name) +
                                  " uses bit fields: some loaders read such files as black; save "
                                  "it as plain 24-bit RGB");
    }
    // The address is taken after the move into m_sheets; moving a unique_ptr does not move the
    // sheet itself.
    m_sheets.push_back(std::move(sheet));
    return m_sheets.back().get();
}

void SkinLinter::CheckFile(const XmlNode& file, bool last) {
    const schema::SkinFileSchema& skin = schema::SkinFile();
    CheckAttributes(file, skin.fileAttributes, "File");
    // The first src counts. A later one is reported by CheckAttributes as given again.
    const XmlAttr* src = nullptr;
    for (std::size_t i = 0; i < file.AttrCount() && src == nullptr; ++i) {
        if (MbsEqualNoCase(file.Attr(i).Name(), "src"))
            src = &file.Attr(i);
    }
    if (src == nullptr) {
        Error(file.StartOffset(), "File without 'src' is skipped with its images");
        return;
    }
    // A null sheet does not stop the check: the cuts are still gone through, so that their names
    // are entered as unmade and the items that use them get the real reason.
    const BmpFile* sheet = LoadSheet(*src);
    const bool alphaOn = IsOnBySchema(file, skin.fileAttributes, "alpha");
    if (sheet != nullptr)
        CheckFourthBytes(*src, *sheet, alphaOn);
    const XmlAttr* src150 = FindAttr(file, "src150");
    const XmlAttr* src200 = FindAttr(file, "src200");
    // An attribute with an empty value counts as not given.
    const auto given = [](const XmlAttr* a) { return a != nullptr && !a->Value().empty(); };
    if (given(src150))
        CheckVariant(*src150, 150, sheet);
    if (given(src200))
        CheckVariant(*src200, 200, sheet);
    // A PNG keeps its alpha whatever the File says; a BMP needs both 32 bits and the switch.
    const bool alpha = sheet != nullptr &&
                       (sheet->status == BmpStatus::Png || (alphaOn && sheet->bitsPerPixel == 32));
    m_files.push_back(std::make_unique<FileSeen>(
        FileSeen{file.StartOffset(), alpha, given(src150), given(src200)}));
    for (std::size_t i = 0; i < file.ChildCount(); ++i)
        CheckCut(file.Child(i), sheet, m_files.back().get(), last);
}

void SkinLinter::CheckFourthBytes(const XmlAttr& src, const BmpFile& sheet, bool alpha) {
    // Stays quiet when alpha is on, and when all fourth bytes are equal, as that byte then carries
    // no shape. The flag is set for decoded 32-bit sheets only.
    if (alpha || sheet.bitsPerPixel != 32 || !sheet.fourthBytesVary)
        return;
    NoteAlone(ValueAt(src), "BMP file " + Quoted(src.Value()) +
                                " is 32-bit and its fourth bytes vary, as alpha does: that byte "
                                "is ignored unless the File says alpha=\"1\", so its images "
                                "draw opaque");
}

// A sheet for a larger scale: its images are cut at the scaled rectangles, so
// it is the 1x sheet's layout at that size.
void SkinLinter::CheckVariant(const XmlAttr& variant, int percent, const BmpFile* sheet) {
    const std::string& name = variant.Value();
    const std::string scale = std::to_string(percent) + " %";
    const std::string instead =
        ": at " + scale + " the images are stretched from the 1x sheet instead";
    std::string bytes;
    if (!ReadFileBytes(Resolve(name), bytes)) {
        Error(ValueAt(variant),
              "the sheet " + Quoted(name) + " for " + scale + " does not exist" + instead);
        return;
    }
    const BmpFile read = ReadBmp(AsBytes(bytes));
    // A PNG must also give its size; the status alone does not prove that its header could be
    // read.
    const bool readable = read.status == BmpStatus::Ok ||
                          (read.status == BmpStatus::Png && read.width > 0 && read.height > 0);
    if (!readable) {
        Error(ValueAt(variant), "the sheet " + Quoted(name) + " for " + scale +
                                    " is not a BMP or PNG file the loader reads" + instead);
        return;
    }
    // Without the size of the 1x sheet there is nothing to compare with.
    if (sheet == nullptr || sheet->width <= 0 || sheet->height <= 0)
        return;
    // The size must match exactly: a 1x sheet of 101x40 calls for 152x60 at 150 %, where 151.5 is
    // rounded up.
    const int w = AtPercent(sheet->width, percent);
    const int h = AtPercent(sheet->height, percent);
    if (read.width == w && read.height == h)
        return;
    Warning(ValueAt(variant),
            "the sheet " + Quoted(name) + " for " + scale + " is " + std::to_string(read.width) +
                "x" + std::to_string(read.height) + ", but " + scale + " of the 1x sheet's " +
                std::to_string(sheet->width) + "x" + std::to_string(sheet->height) + " is " +
                std::to_string(w) + "x" + std::to_string(h) + ": its images are cut at " + scale +
                " of their rectangles, so they come from the wrong places");
}

void SkinLinter::CheckCut(const XmlNode& cut, const BmpFile* sheet, const FileSeen* file,
                          bool last) {
    CheckAttributes(cut, schema::SkinFile().cutAttributes, "an image cut");
    std::string name;
    if (!GetAttr(cut, "Name", name)) {
        Warning(cut.StartOffset(), "a cut without 'Name' makes no image");
        return;
    }
    CheckRectPairs(cut);
    // The name is entered as unmade, so that an item naming it is told about the sheet and not
    // that the image is undefined.
    if (sheet == nullptr) {
        if (last)
            m_unmade[name] = UnmadeImage{cut.StartOffset(), "its sheet cannot be read"};
        return;
    }
    RECT r = ReadRect(cut);
    const std::string size = std::to_string(sheet->width) + "x" + std::to_string(sheet->height);
    // The rules of the loader: negative edges count from the far edge, an
    // empty width runs to the right edge, an empty height moves the bottom
    // down by the sheet's height, a size larger than the sheet's is cut back.
    const long long w = sheet->width;
    const long long h = sheet->height;
    long long left = r.left < 0 ? r.left + w : r.left;
    long long top = r.top < 0 ? r.top + h : r.top;
    long long right = r.right;
    long long bottom = r.bottom;
    // On a 100x50 sheet a cut with left -20 and all else 0 gives left 80, right 100 and bottom 50:
    // a strip of 20x50. With top 30 and bottom 10 the bottom becomes 60, which is 10 past the edge
    // and draws the warning below.
    if (right - left < 1)
        right = w;
    if (bottom - top < 1)
        bottom += h;
    // Left 10 and right 200 make 190, more than the sheet's 100, so right becomes 110. The size is
    // cut back, not the position, and the cut may still pass the edge.
    if (right - left > w)
        right = left + w;
    if (bottom - top > h)
        bottom = top + h;
    // Still empty after these rules: left 120 and right 110 become 120 and 100. No image results,
    // unlike the next case.
    if (right <= left || bottom <= top) {
        Error(cut.StartOffset(), "image " + Quoted(name) + " lies outside its " + size +
                                     " sheet: it is not made, and items that name it draw "
                                     "without it");
        if (last)
            m_unmade[name] = UnmadeImage{cut.StartOffset(), "its cut lies outside its sheet"};
        return;
    }
    // The cut has a size but shares no pixel with the sheet, such as left 120 and right 140 on a
    // width of 100. The image exists, so it is entered below like any other.
    if (left >= w || top >= h || right <= 0 || bottom <= 0) {
        Error(cut.StartOffset(), "image " + Quoted(name) + " lies outside its " + size +
                                     " sheet: it is made all black");
    } else if (left < 0 || top < 0 || right > w || bottom > h) {
        Warning(cut.StartOffset(), "image " + Quoted(name) + " reaches past the edge of its " +
                                       size + " sheet: the part outside is black");
    }
    // Images of a replaced section must not reach m_images, or items that name them would pass.
    if (!last)
        return;
    const RECT normal{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                      static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    const auto found = m_images.find(name);
    if (found != m_images.end()) {
        Warning(cut.StartOffset(), "image " + Quoted(name) +
                                       " is cut again: this cut replaces "
                                       "the one at line " +
                                       std::to_string(LineOf(found->second.offset)));
        // The later cut wins, as the warning says, so the checks of items and masks use its
        // rectangle and File.
        found->second = ImageDef{cut.StartOffset(), sheet, normal, file};
    } else {
        m_images.emplace(name, ImageDef{cut.StartOffset(), sheet, normal, file});
    }
}

// ---- Layouts and items ------------------------------------------------------------------

void SkinLinter::CheckLayout(const XmlNode& layout) {
    // A layout has no attributes of its own, and each of its children is taken as an item,
    // whatever the element is called.
    CheckAttributes(layout, {}, layout.Name());
    for (std::size_t i = 0; i < layout.ChildCount(); ++i)
        CheckItem(layout.Child(i));
}

void SkinLinter::CheckItem(const XmlNode& item) {
    std::string name;
    // The load fails at such an item, so the rest of it is not checked and it is not entered in
    // m_items.
    if (!GetAttr(item, "name", name)) {
        Error(item.StartOffset(),
              "item without 'name': the whole skin fails to load, and no message says which "
              "item");
        return;
    }
    std::string typeText;
    // Kept as a pointer and not just as text, because the error on an unknown type points at the
    // value.
    const XmlAttr* typeAttr = nullptr;
    for (std::size_t i = 0; i < item.AttrCount() && typeAttr == nullptr; ++i) {
        if (MbsEqualNoCase(item.Attr(i).Name(), "type"))
            typeAttr = &item.Attr(i);
    }
    if (typeAttr != nullptr)
        typeText = typeAttr->Value();
    const ItemTypeSchema* type = schema::FindItemType(typeText);
    // A missing type falls back to the plain item without a finding; only a type that was written
    // but is not known is an error.
    if (type == nullptr) {
        type = &schema::PlainItemType();
        if (!typeText.empty()) {
            std::vector<std::string> names;
            for (const ItemTypeSchema& t : schema::ItemTypes())
                names.push_back(t.type);
            Error(ValueAt(*typeAttr), "unknown item type " + Quoted(typeText) +
                                          ": the item is drawn as a plain image" +
                                          Suggestion(typeText, names));
        }
    }
    const std::string folded = MbsFoldCase(name.c_str());
    // Item names are compared without regard to case, unlike image names. Several layouts share
    // this list, so a name used in two of them counts as a repeat as well.
    for (const ItemSeen& seen : m_items) {
        if (MbsFoldCase(seen.name.c_str()) != folded)
            continue;
        Warning(item.StartOffset(),
                "item " + Quoted(name) + " is named again: this element loads the item of line " +
                    std::to_string(LineOf(seen.offset)) + " once more and moves it here" +
                    (seen.type != type
                         ? std::string(", and it stays a ") + seen.type->type + " item"
                         : std::string()));
        Note(seen.offset, "the item " + Quoted(seen.name) + " first named here");
        // From here on the element is checked as the type of the item it really loads. Repeats
        // carry that type on in m_items, so stopping at the first match is enough.
        type = seen.type;
        break;
    }
    m_items.push_back(ItemSeen{name, item.StartOffset(), type});

    std::vector<const AttrSchema*> attributes;
    // Own attributes first, then those of the bases, which is the order the lookup relies on.
    for (const ItemTypeSchema* t : ChainOf(*type)) {
        for (const AttrSchema& a : t->attributes)
            attributes.push_back(&a);
    }
    CheckAttributesOfChain(item, attributes, std::string("a ") + type->type + " item");
    CheckItemElements(item, *type);
    CheckKeyedImages(item, *type);
}

// An item's BGround key serves all the images it draws but a slider's thumb,
// whose key is the Thumb's. A mask that shapes the window is compared with its
// key whatever its image.
void SkinLinter::CheckKeyedImages(const XmlNode& item, const ItemTypeSchema& type) {
    const XmlAttr* itemKey = nullptr;
    const XmlAttr* thumbKey = nullptr;
    // Both keys are needed before any image is looked at, since the element that carries a key may
    // come after the images it serves. The first element that has one counts.
    for (std::size_t i = 0; i < item.ChildCount(); ++i) {
        const XmlNode& child = item.Child(i);
        if (itemKey == nullptr && MbsEqualNoCase(child.Name(), "BGround"))
            itemKey = FindAttr(child, "transparent");
        if (thumbKey == nullptr && MbsEqualNoCase(child.Name(), "Thumb"))
            thumbKey = FindAttr(child, "transparent");
    }
    // One finding for each pair of key and File is enough, as the remedy is a sheet for the File
    // and several images may come from it.
    std::vector<std::pair<const XmlAttr*, const FileSeen*>> reported;
    for (std::size_t i = 0; i < item.ChildCount(); ++i) {
        const XmlNode& child = item.Child(i);
        const XmlAttr* bitmap = FindAttr(child, "bitmap");
        const bool thumb =
            MbsEqualNoCase(child.Name(), "Thumb") || MbsEqualNoCase(child.Name(), "ThumbDown");
        const XmlAttr* key = thumb ? thumbKey : itemKey;
        const auto image = bitmap != nullptr ? m_images.find(bitmap->Value()) : m_images.end();
        // Without a key nothing blurs into it, and an undefined image has no File to look at.
        if (key == nullptr || image == m_images.end())
            continue;
        const FileSeen& file = *image->second.file;
        if (file.alpha) {
            // Reported just at the element that carries the key, which keeps an item with many
            // alpha images from repeating it. Types that shape the window are left out, because
            // their mask is compared with the key even so.
            if (!type.shapesWindow && FindAttr(child, "transparent") == key) {
                Warning(ValueAt(*key),
                        "'transparent' is ignored for an alpha image: " + Quoted(bitmap->Value()) +
                            " is drawn by its alpha, and pixels of the colour " +
                            Quoted(key->Value()) + " show");
            }
            continue;
        }
        // Stretching happens only if the skin scales and a larger sheet is missing; with both
        // sheets given, no size falls back on the 1x one.
        if (!m_scales || (file.src150 && file.src200) ||
            std::find(reported.begin(), reported.end(), std::make_pair(key, &file)) !=
                reported.end())
            continue;
        reported.emplace_back(key, &file);
        const bool neither = !file.src150 && !file.src200;
        const std::string missing = neither        ? "'src150' and 'src200'"
                                    : !file.src150 ? "'src150'"
                                                   : "'src200'";
        const std::string scales = neither ? "150 % and 200 %" : !file.src150 ? "150 %" : "200 %";
        Warning(ValueAt(*key),
                "the image " + Quoted(bitmap->Value()) + " is drawn through the key colour " +
                    Quoted(key->Value()) + ", and its File (line " +
                    std::to_string(LineOf(file.offset)) + ") has no " + missing + ": at " + scales +
                    " it is stretched with HALFTONE and its edges blur into the key colour; "
                    "give the File " +
                    (neither ? "sheets for both" : "a sheet for " + missing));
    }
}

void SkinLinter::CheckLayered() {
    if (m_layered == nullptr)
        return;
    // Types are compared by address, which works because each item's type points into the schema's
    // own table. Needs the complete list of items, so Run calls this after all layouts.
    const ItemTypeSchema* custom = schema::FindItemType("Custom");
    bool warned = false;
    for (const ItemSeen& item : m_items) {
        if (item.type != custom)
            continue;
        // The warning comes once, before the first Custom item's note, and all the notes then
        // follow it in the list, so they stay together when sorted.
        if (!warned) {
            Warning(m_layered->NameOffset(),
                    "'layered' is not used: a Custom item's hosted window cannot show in a "
                    "layered window, so the skin loads with its region (its border items) "
                    "instead");
        }
        warned = true;
        Note(item.offset,
             "the Custom item " + Quoted(item.name) + " keeps the skin off the layered window");
    }
}

std::size_t SkinLinter::ToggleStateCount(const XmlNode& item, const char* stem) const {
    // Counts upwards from 0 and stops at the first number without a defined image: with images for
    // the bare stem, 1 and 3, the result is 2. The number of children bounds the count, as more
    // states than elements are impossible.
    std::size_t states = 0;
    for (; states < item.ChildCount(); ++states) {
        bool resolves = false;
        for (std::size_t c = 0; c < item.ChildCount(); ++c) {
            const XmlNode& child = item.Child(c);
            std::string image;
            // Several elements may bear the same number; one with a defined image is enough for
            // the state.
            if (NumberOfNumberedName(child.Name(), stem, kNoLimit) == static_cast<int>(states) &&
                GetAttr(child, "bitmap", image) && m_images.count(image) != 0)
                resolves = true;
        }
        if (!resolves)
            break;
    }
    return states;
}

void SkinLinter::CheckItemElements(const XmlNode& item, const ItemTypeSchema& type) {
    // The rows of the item's own type come before those of its bases, so the state images of the
    // type itself are found first below.
    std::vector<const ElementSchema*> elements;
    for (const ItemTypeSchema* t : ChainOf(type)) {
        for (const ElementSchema& e : t->elements)
            elements.push_back(&e);
    }
    const std::string reader = std::string("a ") + type.type + " item";
    std::vector<std::string> names;
    for (const ElementSchema* e : elements)
        names.push_back(e->name);
    const std::size_t children = item.ChildCount();
    // The first row of state images gives the states; the others follow it.
    const char* stateStem = nullptr;
    for (const ElementSchema* e : elements) {
        if (stateStem == nullptr && e->numbering == Numbering::States)
            stateStem = e->name;
    }
    const std::size_t states = stateStem != nullptr ? ToggleStateCount(item, stateStem) : 0;
    // Such a type cannot load without its first state, so the error goes to the item itself. The
    // number of states also limits which of the numbered elements are read.
    if (stateStem != nullptr && states == 0) {
        Error(item.StartOffset(), reader + " needs a " + Quoted(stateStem) +
                                      " element whose image is defined: without one its load "
                                      "fails and it shows nothing");
    }
    for (std::size_t i = 0; i < children; ++i) {
        const XmlNode& child = item.Child(i);
        // A name may be read by a type and by its base (a toggle's "BGround" is
        // its first state and the item's background): the element may carry
        // what either reads.
        const ElementSchema* rule = nullptr;
        int number = -1;
        std::vector<const AttrSchema*> attributes;
        for (const ElementSchema* e : elements) {
            // 0 stands for the bare name, a higher number for a numbered one, and a negative one
            // for no match with this row.
            const int k = e->numbering == Numbering::None
                              ? (MbsEqualNoCase(child.Name(), e->name) ? 0 : -1)
                              : NumberOfNumberedName(child.Name(), e->name, kNoLimit);
            if (k < 0)
                continue;
            // Where a numbered row and a plain one both fit, the numbered one is kept, whichever
            // comes first, so that its limit on numbers is applied. The attributes of all fitting
            // rows are gathered regardless.
            if (rule == nullptr ||
                (rule->numbering == Numbering::None && e->numbering != Numbering::None)) {
                rule = e;
                number = k;
            }
            for (const AttrSchema& a : e->attributes)
                attributes.push_back(&a);
        }
        if (rule == nullptr) {
            Error(child.StartOffset(), reader + " does not read the element " +
                                           Quoted(child.Name()) + Suggestion(child.Name(), names));
            continue;
        }
        // An item with 3 children reads the numbers 0 to 2, so an element numbered 3 is out of
        // reach even if it is the only one of its kind.
        if (rule->numbering == Numbering::BelowChildCount &&
            static_cast<std::size_t>(number) >= children) {
            Error(child.StartOffset(), Quoted(child.Name()) + " is not read: " + reader +
                                           " reads " + rule->name +
                                           " elements numbered below its number of children (" +
                                           std::to_string(children) + ")");
            continue;
        }
        // With no state at all the item already has its error, and one for each element would add
        // nothing. Unlike the case above, the attributes are still checked afterwards.
        if (rule->numbering == Numbering::States && static_cast<std::size_t>(number) >= states &&
            states > 0) {
            Error(child.StartOffset(), Quoted(child.Name()) + " is not read: the states end at " +
                                           std::to_string(states) + ", since no " +
                                           Quoted(stateStem + std::to_string(states)) +
                                           " has a defined image");
        }
        CheckAttributesOfChain(child, attributes, child.Name());
        if (MbsEqualNoCase(child.Name(), "Position") || MbsEqualNoCase(child.Name(), "minsize"))
            Reach(ReadRect(child));
        // An element whose rows include both a width and a height describes a rectangle, and the
        // loader's rule on pairs applies to it.
        int rectangle = 0;
        for (const AttrSchema* a : attributes)
            rectangle += MbsEqualNoCase(a->name, "width") || MbsEqualNoCase(a->name, "height");
        if (rectangle >= 2)
            CheckRectPairs(child);
    }
    // Gathered in a pass of its own after the elements are checked. The first key found is kept,
    // while a later bitmap or Position replaces an earlier one.
    if (type.shapesWindow) {
        BorderSeen border{item.StartOffset(), {}, kXmlNoOffset, false, 0, {}, kXmlNoOffset, {}};
        for (std::size_t i = 0; i < children; ++i) {
            const XmlNode& child = item.Child(i);
            if (MbsEqualNoCase(child.Name(), "Position"))
                border.declared = ReadRect(child);
            if (!MbsEqualNoCase(child.Name(), "BGround"))
                continue;
            for (std::size_t a = 0; a < child.AttrCount(); ++a) {
                const XmlAttr& attr = child.Attr(a);
                if (MbsEqualNoCase(attr.Name(), "bitmap")) {
                    border.image = attr.Value();
                    border.imageOffset = ValueAt(attr);
                } else if (MbsEqualNoCase(attr.Name(), "transparent") && !border.hasKey) {
                    border.hasKey = true;
                    border.key = ParseColor(attr.Value());
                    border.keyText = attr.Value();
                    border.keyOffset = ValueAt(attr);
                }
            }
        }
        m_borders.push_back(border);
    }
}

void SkinLinter::Reach(const RECT& r) {
    // An edge that counts from the far side or a size relative to the window says nothing about
    // how large the window is. A rectangle from 10 to 110 means that it is at least 110 wide. The
    // two directions are judged apart.
    if (r.left >= 0 && r.right > r.left)
        m_smallestWindow.cx = std::max<long>(m_smallestWindow.cx, r.right);
    if (r.top >= 0 && r.bottom > r.top)
        m_smallestWindow.cy = std::max<long>(m_smallestWindow.cy, r.bottom);
}

void SkinLinter::CheckMaskSize(const BorderSeen& border, int w, int h) {
    const RECT& d = border.declared;
    int width = static_cast<int>(d.right - d.left);
    int height = static_cast<int>(d.bottom - d.top);
    const bool given = m_options.windowWidth > 0 && m_options.windowHeight > 0;
    if (given || (width > 0 && height > 0)) {
        // A width of 0 or less is relative: -20 in a window of 400 gives 380.
        width += width <= 0 ? m_options.windowWidth : 0;
        height += height <= 0 ? m_options.windowHeight : 0;
        // The size is known exactly here, so any difference means stretching.
        if (width > 0 && height > 0 && (width != w || height != h)) {
            Warning(border.imageOffset,
                    "mask " + Quoted(border.image) + " is " + std::to_string(w) + "x" +
                        std::to_string(h) + " but the border is " + std::to_string(width) + "x" +
                        std::to_string(height) +
                        ": the mask is stretched to it, and the window's outline with it");
        }
        return;
    }
    // A border relative to a window of unknown size: the window is at least
    // its frame's minimum size and as large as the items placed at fixed
    // places reach.
    width += width <= 0 ? m_smallestWindow.cx : 0;
    height += height <= 0 ? m_smallestWindow.cy : 0;
    // These are lower bounds, so just a border larger than the mask in both directions is certain
    // to stretch it: a mask of 200x150 against at least 300x200 is reported, one of 400x150 is
    // not.
    if (width > w && height > h) {
        Warning(border.imageOffset,
                "mask " + Quoted(border.image) + " is " + std::to_string(w) + "x" +
                    std::to_string(h) + " but the border is at least " + std::to_string(width) +
                    "x" + std::to_string(height) +
                    " (the window's minimum size, or as far as its items reach): the mask is "
                    "stretched to it, and the window's outline with it");
    }
}

void SkinLinter::CheckBorders() {
    // The last border with a key colour decides the key of the whole mask.
    const BorderSeen* decides = nullptr;
    // Goes through all borders in reading order, so the last one with a key remains. Null means
    // that no border has one.
    for (const BorderSeen& border : m_borders)
        decides = border.hasKey ? &border : decides;
    for (const BorderSeen& border : m_borders) {
        // A different key that loses to the deciding one is reported; an equal key changes
        // nothing.
        if (decides != nullptr && &border != decides && border.hasKey &&
            border.key != decides->key) {
            Warning(border.keyOffset,
                    "key colour " + Quoted(border.keyText) + " is not used: the key of the " +
                        "border at line " + std::to_string(LineOf(decides->offset)) + " (" +
                        Quoted(decides->keyText) + ") serves every border's mask");
        }
        if (!border.hasKey) {
            Warning(border.offset,
                    "border item without 'transparent': its key colour is black, so the black "
                    "pixels of its mask and every pixel that no border covers are cut from the "
                    "window");
        }
        const auto image = m_images.find(border.image);
        if (image == m_images.end())
            continue;
        const ImageDef& def = image->second;
        const BmpFile& sheet = *def.sheet;
        const int w = static_cast<int>(def.cut.right - def.cut.left);
        const int h = static_cast<int>(def.cut.bottom - def.cut.top);
        CheckMaskSize(border, w, h);
        // Without a key the warning above has said what happens, and without decoded pixels, as
        // for a PNG, the mask cannot be searched.
        if (!border.hasKey || sheet.pixels.empty())
            continue;
        // The shape compares the key's red byte with the pixel's blue byte.
        const std::uint32_t cutKey = SwapRedBlue(border.key);
        bool cuts = false;
        bool plain = false;
        // Looks through the cut for a pixel that the key would remove. A row that begins after one
        // was found is not searched. plain notes whether the key's own colour occurs, which is the
        // sign of red and blue written the wrong way round.
        for (int y = 0; y < h && !cuts; ++y) {
            const int sy = static_cast<int>(def.cut.top) + y;
            // The cut may reach past the sheet, so rows and columns outside it are skipped; Pixel
            // does no checks of its own.
            for (int x = 0; x < w && sy >= 0 && sy < sheet.height; ++x) {
                const int sx = static_cast<int>(def.cut.left) + x;
                if (sx < 0 || sx >= sheet.width)
                    continue;
                const std::uint32_t pixel = sheet.Pixel(sx, sy);
                cuts = cuts || pixel == cutKey;
                plain = plain || pixel == border.key;
            }
        }
        if (cuts)
            continue;
        Warning(border.keyOffset, "key colour " + Quoted(border.keyText) +
                                      " never occurs in the mask " + Quoted(border.image) +
                                      " as the window's shape reads it: nothing is cut away");
        // If the mask does hold pixels of the colour as written, the note adds the spelling that
        // would cut them; otherwise it explains the exchange and no more.
        Note(border.keyOffset,
             "the mask's key is read with red and blue exchanged: " + Quoted(border.keyText) +
                 " cuts pixels of the colour " + AsRrGgBb(cutKey) +
                 (plain ? std::string(", and the mask's ") + AsRrGgBb(border.key) +
                              " pixels stay; write '" + AsRrGgBb(cutKey) + "' to cut them"
                        : std::string()));
    }
}

std::vector<Finding> SkinLinter::Run() {
    if (!CheckEncoding())
        return InFileOrder(m_findings);
    // The parser gets a copy ending in a zero, so that reading stops at the end of the text.
    m_text.assign(m_map.Stripped().begin(), m_map.Stripped().end());
    m_text.push_back('\0');
    XmlParseInfo info;
    // The beginning of the buffer is given separately because the parse may start 3 bytes further
    // on; offsets still count from the beginning.
    info.textBegin = m_text.data();
    info.errors = &m_errors;
    // Past a byte-order mark, which the encoding check reports, the rest of
    // the file is read as if it were not there.
    const bool bom = m_map.Stripped().rfind("\xEF\xBB\xBF", 0) == 0;
    m_tree.Parse(m_text.data() + (bom ? 3 : 0), info);
    CheckSyntax();
    m_root = CheckRoot();
    // The early returns pass no lone notes, as those arise only when a File is checked further
    // down.
    if (m_root == nullptr)
        return InFileOrder(m_findings);
    // When the real root lies inside the declaration, the declaration itself has no end tag and
    // must not be reported as unclosed.
    CheckUnclosed(m_tree, &m_tree != m_root);
    CheckStrayText(*m_root);
    // Text around the root is checked only when the root is the top of the tree. Otherwise the
    // node around it has already been reported, and its text is of no interest.
    if (m_root == &m_tree) {
        const std::size_t start = m_tree.StartOffset();
        if (start != kXmlNoOffset)
            StrayTextIn(0, start);
        if (m_tree.EndOffset() != kXmlNoOffset &&
            m_map.Stripped().find_first_not_of(" \t\r\n", m_tree.EndOffset()) !=
                std::string::npos) {
            Warning(m_map.Stripped().find_first_not_of(" \t\r\n", m_tree.EndOffset()),
                    "everything after the end of the root element is dropped");
        }
    }
    CheckRootChildren(*m_root);
    // Has to come after the children: the deciding key, the images and the smallest window are
    // known only once all layouts have been read.
    CheckBorders();
    CheckLayered();
    return InFileOrder(m_findings, m_notesAlone);
}

} // namespace

// The path is not opened here; it names the file in the findings and gives the folder for relative
// names. Each call uses a new linter, so calls share nothing.
std::vector<Finding> LintSkinText(const std::string& path, const std::string& bytes,
                                  const LintOptions& options) {
    return SkinLinter(path, bytes, options).Run();
}

std::vector<Finding> LintSkinFile(const std::string& path, const LintOptions& options) {
    std::string bytes;
    // Failure to read the skin is itself a finding, so the caller gets a list with one error at
    // the first line and column.
    if (!ReadFileBytes(path, bytes))
        return {Finding{path, 1, 1, FindingKind::Error, "the skin file cannot be read"}};
    return LintSkinText(path, bytes, options);
}
