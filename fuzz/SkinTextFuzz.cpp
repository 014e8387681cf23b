// libFuzzer target over the platform-free handling of skin text. Every input
// goes through comment removal, the source map of the comments removed, the
// XML reader (parse, then release of the tree), the attribute readers on every
// parsed element, the skin linter, and the multibyte helpers. Besides what the
// sanitizers find, a broken property of these functions ends the run as a
// crash, so that libFuzzer keeps the input.
#include "AttrReaders.h"
#include "SkinLint.h"
#include "SourceMap.h"
#include "XmlNode.h"
#include "mbstring.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Only the first attributes of an element are looked up one by one, so that
// an element with thousands of them stays quick.
constexpr std::size_t kCheckedAttributes = 16;

void Require(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", property);
    std::abort();
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Bytes in a heap block of exactly their size and one NUL, so that the
// sanitizer sees any read past the terminator.
std::unique_ptr<char[]> Terminated(const char* bytes, std::size_t size) {
    std::unique_ptr<char[]> text(new char[size + 1]);
    if (size > 0)
        std::memcpy(text.get(), bytes, size);
    text[size] = '\0';
    return text;
}

// The text as the loader hands it on: comments removed, then a NUL at or
// right after its end, whether the last comment was closed or not.
void StripAsTheLoaderDoes(char* text, std::size_t size) {
    std::size_t length = size + 1;
    StripComments(text, length);
    Require(length <= size + 1, "comment removal never lengthens the text");
    Require(length == size + 1 || text[length] == '\0' || (length > 0 && text[length - 1] == '\0'),
            "the text ends with a NUL after comment removal");
}

// The first attribute whose name equals name without case, as GetAttr finds it.
const XmlAttr* FirstNamed(const XmlNode& element, const std::string& name) {
    for (std::size_t i = 0; i < element.AttrCount(); ++i) {
        if (MbsICmp(element.Attr(i).Name().c_str(), name.c_str()) == 0)
            return &element.Attr(i);
    }
    return nullptr;
}

void ReadElement(const XmlNode& element) {
    for (std::size_t i = 0; i < element.AttrCount() && i < kCheckedAttributes; ++i) {
        const XmlAttr& attr = element.Attr(i);
        Require(attr.Owner() == &element, "an attribute points to its element");
        const char* name = attr.Name().c_str();
        std::string value;
        Require(GetAttr(element, name, value), "every attribute is found by its name");
        Require(value == FirstNamed(element, attr.Name())->Value(),
                "the lookup yields the first attribute of that name");
        int number = 0;
        Require(GetAttrInt(element, name, number), "an attribute found is read as a number");
        Require(ReadColor(element, name) <= 0xFFFFFF, "a colour has three components");
    }
    // A name never holds '=', so no attribute has this one.
    std::string untouched = "default";
    Require(!GetAttr(element, "no=such", untouched) && untouched == "default",
            "an absent attribute leaves the output as it was");
    ReadRect(element);
}

// Walks the whole tree without recursion, as deep as the parser let it grow.
void ReadTree(const XmlNode& root) {
    Require(root.Parent() == nullptr, "the root has no parent");
    std::vector<const XmlNode*> pending{&root};
    while (!pending.empty()) {
        const XmlNode* node = pending.back();
        pending.pop_back();
        ReadElement(*node);
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            const XmlNode& child = node->Child(i);
            Require(child.Parent() == node, "a child points to its parent");
            Require(!child.Name().empty(), "a child has a name");
            pending.push_back(&child);
        }
    }
}

void ParseAndRead(const char* text, bool trimValues) {
    XmlParseInfo info;
    info.trimValues = trimValues;
    XmlNode root;
    const char* end = root.Parse(text, info);
    const char* textEnd = text + std::strlen(text);
    Require(end == nullptr || (end >= text && end <= textEnd), "the parse ends within the text");
    Require(!info.hasError || (info.errorCode >= 1 && info.errorCode <= 4 &&
                               info.errorPos >= text && info.errorPos <= textEnd),
            "a recorded error has a code and a place in the text");
    ReadTree(root);
}

void CheckSearches(const char* a, const char* b) {
    const char* aEnd = a + std::strlen(a);
    Require(MbsChr(a, 0) == aEnd, "the terminator is found at the end");
    for (const int c : {static_cast<int>(static_cast<unsigned char>(b[0])), int{'<'}, int{'\\'}}) {
        if (c == 0)
            continue;
        const char* first = MbsChr(a, c);
        const char* last = MbsRChr(a, c);
        Require((first == nullptr) == (last == nullptr), "a first and a last occurrence agree");
        if (first == nullptr)
            continue;
        const auto byte = [](const char* p) {
            return static_cast<int>(static_cast<unsigned char>(*p));
        };
        Require(first < aEnd && byte(first) == c && byte(last) == c && first <= last,
                "occurrences lie in the text");
        Require(MbsChr(last + 1, c) == nullptr, "nothing follows the last occurrence");
    }
    for (const char* set : {" />", b}) {
        const char* hit = MbsPbrk(a, set);
        Require(hit == nullptr || (hit < aEnd && std::strchr(set, *hit) != nullptr),
                "a byte of the set is found in the text");
    }
}

void CheckComparisons(const char* a, const char* b) {
    Require(Sign(MbsCmp(a, b)) == -Sign(MbsCmp(b, a)), "comparison with case is antisymmetric");
    Require((MbsCmp(a, b) == 0) == (std::strcmp(a, b) == 0), "equal with case means equal bytes");
    Require(Sign(MbsICmp(a, b)) == -Sign(MbsICmp(b, a)),
            "comparison without case is antisymmetric");
    Require(MbsICmp(a, a) == 0, "a text equals itself without case");
    Require((MbsICmp(a, b) == 0) == (MbsFoldCase(a) == MbsFoldCase(b)),
            "texts fold alike exactly when they are equal without case");
}

void CheckTruncate(const char* s, std::size_t maxBytes) {
    const std::string cut = MbsTruncate(s, maxBytes);
    const std::size_t length = std::strlen(s);
    Require(cut.compare(0, cut.size(), s, cut.size()) == 0, "a truncation is a prefix");
    if (length <= maxBytes)
        Require(cut.size() == length, "a text within the limit stays whole");
    else
        Require(cut.size() == maxBytes || cut.size() + 1 == maxBytes,
                "at most a lead byte is dropped at the limit");
}

// The input as two texts: its halves, each ending at its first NUL.
void CheckMultibyte(const char* data, std::size_t size) {
    const std::size_t half = size / 2;
    const std::unique_ptr<char[]> a = Terminated(data, half);
    const std::unique_ptr<char[]> b = Terminated(data + half, size - half);
    CheckSearches(a.get(), b.get());
    CheckSearches(b.get(), a.get());
    CheckComparisons(a.get(), b.get());
    CheckTruncate(a.get(), std::strlen(b.get()));
    CheckTruncate(b.get(), half);
}

// The source map removes what StripComments removes, and every byte it keeps
// maps back to the same byte of the file, in order.
void CheckSourceMap(const char* bytes, std::size_t size) {
    const SourceMap map(std::string(bytes, size));
    const std::unique_ptr<char[]> text = Terminated(bytes, size);
    std::size_t length = size + 1;
    StripComments(text.get(), length);
    const bool cut = map.UnclosedComment() != std::string::npos;
    Require(map.Stripped() == std::string(text.get(), cut ? length : length - 1),
            "the source map keeps what comment removal keeps");
    std::size_t previous = 0;
    for (std::size_t i = 0; i < map.Stripped().size(); ++i) {
        const std::size_t at = map.FileOffset(i);
        Require(at < size && bytes[at] == map.Stripped()[i] && (i == 0 || at > previous),
                "a kept byte maps back to itself in the file, in order");
        previous = at;
    }
    const SourcePlace end = map.PlaceOf(size);
    Require(end.line >= 1 && end.column >= 1 && end.column <= size + 1,
            "places are 1-based and within the file");
}

void CheckLint(const char* bytes, std::size_t size) {
    for (const Finding& f : LintSkinText("fuzz/skin.xml", std::string(bytes, size))) {
        Require(f.line >= 1 && f.column >= 1 && !f.text.empty(),
                "a finding has a place and a text");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::unique_ptr<char[]> text = Terminated(bytes, size);
    StripAsTheLoaderDoes(text.get(), size);
    ParseAndRead(text.get(), false);
    ParseAndRead(text.get(), true);
    CheckSourceMap(bytes, size);
    CheckLint(bytes, size);
    CheckMultibyte(bytes, size);
    return 0;
}
