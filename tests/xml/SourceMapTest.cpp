/*
 * Checks that positions in a text without its comments lead back to the right place in the file.
 * The text that StripComments leaves is the yardstick: the map must hold the same text, and each
 * of its bytes must come from an equal byte of the file. One helper makes that check for
 * hand-written cases, random strings and a folder of sample inputs. Further tests pin lines,
 * columns and the position of an unclosed comment.
 */
#include "SourceMap.h"
#include "XmlNode.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// What StripComments leaves of a text without NUL bytes.
std::string Stripped(const std::string& file) {
    ExactText buffer(file);
    // The length handed over counts the NUL, so that the NUL moves along with the kept text.
    std::size_t length = buffer.Size() + 1;
    StripComments(buffer.Data(), length);
    return std::string(buffer.Data());
}

// The map leaves the text that StripComments leaves, and every byte of that
// text maps back to the same byte of the file, in order.
void ExpectMapsBackToTheFile(const std::string& file) {
    const SourceMap map(file);
    ASSERT_EQ(map.Stripped(), Stripped(file));
    std::size_t previous = 0;
    for (std::size_t i = 0; i < map.Stripped().size(); ++i) {
        const std::size_t at = map.FileOffset(i);
        ASSERT_LT(at, file.size());
        ASSERT_EQ(file[at], map.Stripped()[i]) << "stripped offset " << i;
        if (i > 0) {
            // Equal bytes alone would not do: in "aa" both could map to the first. Strictly rising
            // offsets rule that out.
            ASSERT_GT(at, previous);
        }
        previous = at;
    }
}

TEST(SourceMap, RemovesCommentsAsStripCommentsDoes) {
    const std::vector<std::string> cases = {
        "",
        "<a/>",
        "<!-- a --><!-- b -->",
        "<!-->",
        "x<!--y",
        "a<!-- b -->c<!--d-->e",
        "<a v='1<!--x-->2'>t<!-- -->u</a>",
        "<a>-->b</a>",
        "ab<!-",
        "<!-<!---->",
        "<!--a--",
    };
    for (const std::string& file : cases) {
        SCOPED_TRACE(file);
        ExpectMapsBackToTheFile(file);
    }
    std::mt19937 random(20270102);
    const char bytes[] = {'<', '!', '-', '-', '>', 'x', '\n'};
    // A failed ASSERT leaves only the helper, so the loop has to ask for it; otherwise up to 5000
    // failures could follow.
    for (int n = 0; n < 5000 && !HasFatalFailure(); ++n) {
        std::string text(random() % 40, ' ');
        for (char& c : text)
            c = bytes[random() % sizeof bytes];
        SCOPED_TRACE(testing::PrintToString(text));
        ExpectMapsBackToTheFile(text);
    }
}

TEST(SourceMap, MapsTheFuzzCorpus) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUORVA_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().string());
        ExpectMapsBackToTheFile(file);
        ++files;
    }
    // With an empty folder the loop would check nothing and the test would pass.
    EXPECT_GT(files, 0u);
}

TEST(SourceMap, GivesLinesAndColumnsOfTheFile) {
    // CR LF, LF and a CR alone each end a line; comments count as written.
    const std::string file = "<a>\r\n<!-- one\r\ntwo -->  <b/>\n\r<c x='1'/>";
    const SourceMap map(file);
    const std::size_t b = map.Stripped().find("<b");
    const SourcePlace atB = map.PlaceOfStripped(b);
    EXPECT_EQ(atB.line, 3u);
    EXPECT_EQ(atB.column, 10u);
    const SourcePlace atX = map.PlaceOfStripped(map.Stripped().find("x="));
    EXPECT_EQ(atX.line, 5u);
    EXPECT_EQ(atX.column, 4u);
    EXPECT_EQ(map.PlaceOf(0).line, 1u);
    EXPECT_EQ(map.PlaceOf(0).column, 1u);
    // The CR of a CR LF still belongs to its line.
    EXPECT_EQ(map.PlaceOf(3).line, 1u);
    EXPECT_EQ(map.PlaceOf(3).column, 4u);
}

TEST(SourceMap, PointsAtTheCommentThatCutsTheText) {
    const SourceMap map("<a>\n  <!-- never closed\n<b/>");
    EXPECT_EQ(map.Stripped(), "<a>\n  ");
    EXPECT_EQ(map.UnclosedComment(), 6u);
    // The end of the stripped text maps to the opening of the comment, after "<a>", the newline
    // and two spaces, and not to the end of the file.
    EXPECT_EQ(map.FileOffset(map.Stripped().size()), 6u);
    EXPECT_EQ(SourceMap("<a/><!-- x -->").UnclosedComment(), std::string::npos);
}

} // namespace
