// The reader against the reference copy of its earlier self: the same tree,
// places, end position and errors for the fuzz corpus, the sample skin,
// mutations of them and generated texts, under several options.
#include "ReferenceReader.h"
#include "XmlNode.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Pieces the generated texts are made of: the bytes the reader looks for,
// entities, names, and lead bytes before the delimiters they may hide.
const std::vector<std::string> kPieces = {
    "<",     ">",      "/",        "=",    " ",     "   ",  "\"",    "'",     "\\",     "&amp;",
    "&lt;",  "&quot;", "&",        ";",    "*s",    "a",    "b",     "Item",  "\r\n  ", "\r\n\t",
    "\t",    "\x81",   "\xB0\xA1", "\xFE", "\x80",  "\xFF", "\x81<", "\x81/", "\x81 ",  "\x81=",
    "\x81>", "\x81\\", "\x81\"",   "</",   "/>",    "<a>",  "</a>",  "</A>",  "<a ",    "x=\"1\"",
    "y='2'", "z=3 ",   "<!--",     "-->",  "<!-->", "<!",   "--",    "</a >", "< a>",   "<?xml"};

// Long runs, for scans that take several bytes at a time.
const std::vector<std::string> kRuns = {"abcdefghijklmnopqrstuvwxyz0123456789",
                                        "0123456789abcdef\xB0\xA1xyz0123456789"};

// A linear congruential generator whose state simply wraps around as an unsigned number. The same
// seed gives the same sequence in each run.
class Random {
  public:
    explicit Random(unsigned seed) : m_state(seed) {}
    std::size_t Below(std::size_t n) {
        m_state = m_state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after few steps, so the lowest eight are
        // dropped. n must not be 0; the result lies in 0 to n - 1.
        return (m_state >> 8) % n;
    }

  private:
    unsigned m_state;
};

// Joins up to 47 pieces; none at all gives the empty text, which is a case of its own. One index
// runs over both lists, so a long run is as likely as any single piece.
std::string Generate(Random& random) {
    std::string text;
    const std::size_t pieces = random.Below(48);
    for (std::size_t i = 0; i < pieces; ++i) {
        const std::size_t pick = random.Below(kPieces.size() + kRuns.size());
        text += pick < kPieces.size() ? kPieces[pick] : kRuns[pick - kPieces.size()];
    }
    return text;
}

// A few inserted pieces, cut ranges and replaced bytes.
std::string Mutate(std::string text, Random& random) {
    const std::size_t edits = 1 + random.Below(4);
    for (std::size_t e = 0; e < edits; ++e) {
        // The position may be the end of the text. Inserting and erasing allow that; the
        // replacement below has to check for it, as there is no byte to replace.
        const std::size_t at = random.Below(text.size() + 1);
        switch (random.Below(3)) {
        case 0:
            text.insert(at, kPieces[random.Below(kPieces.size())]);
            break;
        case 1:
            // Takes out up to 15 bytes, fewer near the end, as erase stops there.
            text.erase(at, random.Below(16));
            break;
        default:
            // Any byte value may come up, a NUL included, which ends the text early for both
            // readers.
            if (at < text.size())
                text[at] = static_cast<char>(random.Below(256));
        }
    }
    return text;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The order of directory entries is not specified, so which mutation meets which seed may differ
// between machines. The failure message therefore matters: it carries the input itself.
std::vector<std::string> SeedTexts() {
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(QUORVA_FUZZ_CORPUS))
        seeds.push_back(ReadFile(entry.path()));
    seeds.push_back(ReadFile(QUORVA_SAMPLE_SKIN));
    return seeds;
}

// A table whose rows do not all begin with '&', and one row that never matches.
const XmlEntityTable kOwnEntities = {{'*', "*s", 2}, {'!', "&lt;", 4}, {'?', "&x", 0}};

// One way to set up a reader. places decides whether offsets and the list of errors are recorded;
// a null table is allowed even with decoding on, as the last row below has it.
struct Options {
    const char* label;
    bool trimValues;
    bool decodeEntities;
    const XmlEntityTable* entities;
    bool places;
};

const std::vector<Options> kOptions = {
    {"defaults", false, true, &g_xmlEntities, true},
    {"trimmed", true, true, &g_xmlEntities, true},
    {"no decoding, no places", false, false, &g_xmlEntities, false},
    {"own table, trimmed", true, true, &kOwnEntities, true},
    {"no table", false, true, nullptr, false},
};

// Printable form of an input for a failure message. The backslash is written as a code too, so a
// real one cannot be taken for the start of an escape.
std::string Visible(const std::string& bytes) {
    std::string out;
    // The bytes must be unsigned: a negative char would be widened with its sign, and 0xFE would
    // print as FFFFFFFE.
    for (const unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string CompareAttributes(const reference::Node& expected, const XmlNode& actual) {
    // The counts are compared first, as the loop uses one index for both lists.
    if (expected.attributes.size() != actual.AttrCount())
        return "attribute count of " + expected.name;
    for (std::size_t i = 0; i < actual.AttrCount(); ++i) {
        const reference::Attr& e = *expected.attributes[i];
        const XmlAttr& a = actual.Attr(i);
        // Besides names, values and offsets, each attribute must point back to the very node that
        // holds it.
        if (e.name != a.Name() || e.value != a.Value() || e.nameOffset != a.NameOffset() ||
            e.valueOffset != a.ValueOffset() || a.Owner() != &actual)
            return "attribute " + std::to_string(i) + " of " + expected.name;
    }
    return std::string();
}

// Empty when both trees are alike; otherwise where they first differ.
std::string CompareTrees(const reference::Node& expectedRoot, const XmlNode& actualRoot) {
    // Pairs still to compare, kept in a vector so that a deeply nested input cannot exhaust the
    // call stack. The last child is taken first, so the difference reported is the first one met
    // in that order.
    std::vector<std::pair<const reference::Node*, const XmlNode*>> pending{
        {&expectedRoot, &actualRoot}};
    while (!pending.empty()) {
        const auto [e, a] = pending.back();
        pending.pop_back();
        if (e->name != a->Name() || e->text != a->Text() || e->startOffset != a->StartOffset() ||
            e->endOffset != a->EndOffset())
            return "node " + e->name + " / " + a->Name();
        const std::string attributes = CompareAttributes(*e, *a);
        if (!attributes.empty())
            return attributes;
        // Equal counts make the index valid on both sides below.
        if (e->children.size() != a->ChildCount())
            return "child count of " + e->name;
        for (std::size_t i = 0; i < a->ChildCount(); ++i) {
            // Parent links are checked on the reader's tree alone; they must lead to the node the
            // child was reached from.
            if (a->Child(i).Parent() != a)
                return "parent of child " + std::to_string(i) + " of " + e->name;
            pending.push_back({e->children[i].get(), &a->Child(i)});
        }
    }
    return std::string();
}

// Each reader works on its own copy of the text, so error pointers differ by the distance of the
// copies, eShift. With copies at 1000 and 1400 the shift is 400, and an error at 1010 must show up
// at 1410.
std::string CompareErrors(const XmlParseInfo& e, const XmlParseInfo& a,
                          const std::vector<XmlError>& eList, const std::vector<XmlError>& aList,
                          std::ptrdiff_t eShift) {
    if (e.hasError != a.hasError || e.errorCode != a.errorCode || e.errorText != a.errorText)
        return "first error";
    // Both or neither must be null; the shift is applied only to a real position.
    if ((e.errorPos == nullptr) != (a.errorPos == nullptr) ||
        (e.errorPos != nullptr && e.errorPos + eShift != a.errorPos))
        return "first error position";
    if (eList.size() != aList.size())
        return "error count";
    // The listed errors hold offsets and not pointers, so they need no shift.
    for (std::size_t i = 0; i < eList.size(); ++i) {
        if (eList[i].code != aList[i].code || eList[i].offset != aList[i].offset ||
            eList[i].text != aList[i].text)
            return "error " + std::to_string(i);
    }
    return std::string();
}

// A reader's input, options and error list in one object. info points into text and errors, so a
// Run has to stay where it was built: a copied info would still point into the first object.
struct Run {
    ExactText text;
    XmlParseInfo info;
    std::vector<XmlError> errors;

    Run(const std::string& input, const Options& o) : text(input) {
        info.trimValues = o.trimValues;
        info.decodeEntities = o.decodeEntities;
        info.entities = o.entities;
        if (o.places) {
            info.textBegin = text.Data();
            info.errors = &errors;
        }
    }
};

// How a text is given to a reader: as a document, as the attributes of a
// start tag, or as a document read twice into the same node.
enum class Reading { Document, Attributes, DocumentTwice };

// A template because the two node types share no base class, only the names of their methods.
template <typename Node>
const char* Read(Node& node, Reading reading, const char* text, XmlParseInfo& info) {
    if (reading == Reading::Attributes)
        return node.ParseAttributes(text, info);
    // The first result is dropped on purpose. The second pass meets the children, attributes and
    // text of the first, so what a reader keeps or replaces on a used node is compared as well.
    if (reading == Reading::DocumentTwice)
        node.Parse(text, info);
    return node.Parse(text, info);
}

// Both readers over one text in every reading; empty when they agree.
std::string Differences(const std::string& input, const Options& o) {
    // Both runs serve all three readings. The nodes are new each time, but the first error stays
    // and the error lists grow, so a later reading is compared together with what the earlier ones
    // recorded.
    Run expected(input, o);
    Run actual(input, o);
    const std::ptrdiff_t shift = actual.text.Data() - expected.text.Data();
    for (const Reading reading : {Reading::Document, Reading::Attributes, Reading::DocumentTwice}) {
        reference::Node e;
        XmlNode a;
        const char* eEnd = Read(e, reading, expected.text.Data(), expected.info);
        const char* aEnd = Read(a, reading, actual.text.Data(), actual.info);
        const std::string part = "reading " + std::to_string(static_cast<int>(reading)) + ": ";
        // Positions are compared as offsets into each copy, since the pointers themselves can
        // never be equal.
        if (expected.text.Offset(eEnd) != actual.text.Offset(aEnd))
            return part + "end position";
        std::string difference = CompareTrees(e, a);
        if (difference.empty())
            difference =
                CompareErrors(expected.info, actual.info, expected.errors, actual.errors, shift);
        if (!difference.empty())
            return part + difference;
    }
    return std::string();
}

// Both comment removals over one text, with its NUL as the loader hands it
// on; empty when they agree.
std::string StripDifferences(const std::string& input) {
    // The NUL is appended by hand, so that size() counts it as the removals expect.
    std::string expected = input + '\0';
    std::string actual = expected;
    std::size_t expectedLength = expected.size();
    std::size_t actualLength = actual.size();
    reference::StripComments(expected.data(), expectedLength);
    StripComments(actual.data(), actualLength);
    if (expectedLength != actualLength)
        return "comments: length";
    // One byte more than the length is compared because an unclosed comment leaves its NUL outside
    // the length: "x<!--y" gives length 1 with the NUL at index 1. Where the string ends sooner,
    // compare stops there.
    return expected.compare(0, expectedLength + 1, actual, 0, actualLength + 1) == 0
               ? std::string()
               : "comments: bytes";
}

// Checks every text under every option set; reports the first disagreement.
void ExpectAgreement(const std::vector<std::string>& inputs) {
    // Stops at the first disagreement, as thousands of inputs could otherwise fail for the same
    // cause. The removals are compared once per input, since no option affects them.
    for (const std::string& input : inputs) {
        const std::string stripped = StripDifferences(input);
        if (!stripped.empty()) {
            ADD_FAILURE() << stripped << "\n  input: " << Visible(input);
            return;
        }
        for (const Options& o : kOptions) {
            const std::string difference = Differences(input, o);
            if (!difference.empty()) {
                ADD_FAILURE() << o.label << ", " << difference << "\n  input: " << Visible(input);
                return;
            }
        }
    }
}

TEST(XmlDifferential, AgreesOnTheSeeds) {
    std::vector<std::string> inputs;
    // Each seed goes in twice: as it is, where the readers meet comment markers as ordinary bytes,
    // and with its comments removed.
    for (const std::string& seed : SeedTexts()) {
        inputs.push_back(seed);
        std::string stripped = seed + '\0';
        std::size_t length = stripped.size();
        StripComments(stripped.data(), length);
        // The buffer keeps its old size after the removal, so the text is cut at the first NUL to
        // leave out the remains behind it.
        inputs.push_back(stripped.substr(0, stripped.find('\0')));
    }
    ExpectAgreement(inputs);
}

TEST(XmlDifferential, AgreesOnMutatedSeeds) {
    Random random(7);
    std::vector<std::string> inputs;
    for (const std::string& seed : SeedTexts()) {
        // Every mutation starts from the seed itself and not from the one before, so the inputs
        // stay close to real files.
        for (int i = 0; i < 150; ++i)
            inputs.push_back(Mutate(seed, random));
    }
    ExpectAgreement(inputs);
}

TEST(XmlDifferential, AgreesOnGeneratedTexts) {
    Random random(11);
    std::vector<std::string> inputs;
    // With five option sets and three readings, these texts make up to 90000 comparisons of trees.
    for (int i = 0; i < 6000; ++i)
        inputs.push_back(Generate(random));
    ExpectAgreement(inputs);
}

} // namespace
