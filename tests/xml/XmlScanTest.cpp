/*
 * Checks the byte-level helpers under the XML reader: skipping blanks, finding a delimiter,
 * copying a range and decoding entities. Texts to be scanned sit in ExactText buffers and results
 * are compared as offsets. The tables hold the edge cases, such as an escape at the very end and
 * an empty range.
 */
#include "XmlNode.h"
#include "XmlScan.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
        bool escapes;
        bool ampersands;
    };
    // A backslash hides the byte after it: in a\<b< the '<' at 2 is passed over and the one at 4
    // is found. The flags cover just the part before the result, so the '&' in a<& does not count.
    const std::vector<FindCase> cases = {
        {"ab<c", "<", 2, false, false},    {"a\\<b<", "<", 4, true, false},
        {"\\\\<", "<", 2, true, false},    {"abc", "<", 3, false, false},
        {"ab\\", "<", 3, true, false},     {"\\", "<", 1, true, false},
        {"", "<", 0, false, false},        {"a\\ b c>", " >", 4, true, false},
        {"ab>c d", " >", 2, false, false}, {"a/b", " >", 3, false, false},
        {"a\\>\\", " >", 4, true, false},  {"a&b<", "<", 3, false, true},
        {"a<&", "<", 1, false, false},     {"\\&<", "<", 2, true, false},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.set);
        ExactText text(c.text);
        const XmlRun run = XmlFindAnyUnescaped(text.Data(), c.set);
        EXPECT_EQ(text.Offset(run.end), c.found);
        EXPECT_EQ(run.escapes, c.escapes);
        EXPECT_EQ(run.ampersands, c.ampersands);
        // A set of one byte must give the same end as the single-byte search.
        if (c.set[1] == '\0') {
            EXPECT_EQ(text.Offset(XmlFindUnescaped(text.Data(), c.set[0]).end), c.found);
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
    // When nothing is left to copy, the result is false and the target keeps "old". A range of two
    // backslashes does count as copied, although it leaves the target empty.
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
    // Two rows state a length that cannot be used: 0, and 40 for a text of 4 characters. Both must
    // be passed over, so "&lt;" stays, while the last row still turns "&gt;" into z.
    const XmlEntityTable faulty = {{'x', "", 0}, {'y', "&lt;", 40}, {'z', "&gt;", 4}};
    EXPECT_EQ(XmlDecodeEntities(faulty, "&lt;&gt;"), "&lt;z");
}

} // namespace
