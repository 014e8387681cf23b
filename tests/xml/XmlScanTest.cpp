/*
 * Tests the low-level scanning functions beneath the XML reader one at a time: skipping spaces,
 * finding a byte that no backslash escapes, copying a range with optional trimming and unescaping,
 * and decoding entities. Inputs to the pointer-based searches are held in ExactText, so running
 * past the NUL is caught as well as a wrong result.
 */
#include "XmlNode.h"
#include "XmlScan.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A tab ends the run of spaces, and a text of nothing but spaces ends at its NUL.
TEST(XmlScan, SkipsOnlySpaces) {
    ExactText text("  \tx");
    EXPECT_EQ(XmlSkipSpaces(text.Data()), text.Data() + 2);
    ExactText spaces("   ");
    EXPECT_EQ(XmlSkipSpaces(spaces.Data()), spaces.Data() + 3);
}

TEST(XmlScan, FindsUnescapedBytes) {
    struct FindCase {
        std::string text;
        const char* set;
        std::ptrdiff_t found;
    };
    // A backslash hides the byte after it, another backslash included. In a\<b< the '<' at 2 is
    // skipped and the one at 4 found; in \\< the first backslash uses up the second, so the '<' at
    // 2 counts. Without a match the result is the offset of the NUL.
    const std::vector<FindCase> cases = {
        {"ab<c", "<", 2},    {"a\\<b<", "<", 4}, {"\\\\<", "<", 2},   {"abc", "<", 3},
        {"ab\\", "<", 3},    {"\\", "<", 1},     {"", "<", 0},        {"a\\ b c>", " >", 4},
        {"ab>c d", " >", 2}, {"a/b", " >", 3},   {"a\\>\\", " >", 4},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.set);
        ExactText text(c.text);
        EXPECT_EQ(text.Offset(XmlFindAnyUnescaped(text.Data(), c.set)), c.found);
        // A set of one character must give the same answer through the single-byte search.
        if (c.set[1] == '\0') {
            EXPECT_EQ(text.Offset(XmlFindUnescaped(text.Data(), c.set[0])), c.found);
        }
    }
}

TEST(XmlScan, CopiesRanges) {
    struct CopyCase {
        std::string range;
        bool trim;
        bool removeEscapes;
        bool copied;
        std::string target;
    };
    // Trimming takes spaces and tabs but leaves CR and LF. A range that is empty, or empty after
    // trimming, returns false and keeps the old target; one that becomes empty by dropping escapes
    // still counts as copied.
    const std::vector<CopyCase> cases = {
        {" \ta\\b \t", true, true, true, "ab"},
        {" \ta\\b \t", false, false, true, " \ta\\b \t"},
        {" \ta\\b \t", false, true, true, " \tab \t"},
        {"\r\n ", true, false, true, "\r\n"},
        {" \t ", true, true, false, "old"},
        {"", false, false, false, "old"},
        {"\\\\", false, true, true, ""},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.range);
        std::string target = "old";
        EXPECT_EQ(XmlCopyRange(c.range.data(), c.range.data() + c.range.size(), target, c.trim,
                               c.removeEscapes),
                  c.copied);
        EXPECT_EQ(target, c.target);
    }
}

TEST(XmlScan, DecodesEntitiesInOnePass) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&amp;lt;", "&lt;"},
        {"&quot;&apos;&lt;&gt;&amp;", "\"'<>&"},
        {"&ampX", "&ampX"},
        {"a&lt", "a&lt"},
        {"&nbsp;&#65;", "&nbsp;&#65;"},
        {"&&amp;;", "&&;"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlDecodeEntities(g_xmlEntities, c.first), c.second) << c.first;
}

TEST(XmlScan, IgnoresEntityRowsThatDoNotFitTheirField) {
    // The first row has an empty text and the second claims 40 characters for a text of 4. Both
    // are passed over, so "&lt;" stays and the sound row still turns "&gt;" into z.
    const XmlEntityTable faulty = {{'x', "", 0}, {'y', "&lt;", 40}, {'z', "&gt;", 4}};
    EXPECT_EQ(XmlDecodeEntities(faulty, "&lt;&gt;"), "&lt;z");
}

} // namespace
