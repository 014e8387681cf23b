#include "XmlNode.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StripCase {
    std::string input;
    std::string text;
    std::size_t length;
};

TEST(StripComments, RemovesCommentsInPlace) {
    // length counts the NUL, except after a comment that is never closed,
    // where it is the position of the NUL that cuts the text.
    const std::vector<StripCase> cases = {
        {"", "", 1},
        {"<a/>", "<a/>", 5},
        {"<!-- a --><!-- b -->", "", 1},
        {"<!-->", "", 1},
        {"<!---->", "", 1},
        {"x<!--y", "x", 1},
        {"ab<!--", "ab", 2},
        {"<!--a--", "", 0},
        {"<!--x--><!--y", "", 0},
        {"a<!-- b -->c<!--d-->e", "ace", 4},
        {"<a v='1<!--x-->2'>t<!-- -->u</a>", "<a v='12'>tu</a>", 17},
        {"<a>-->b</a>", "<a>-->b</a>", 12},
        {"ab<!-", "ab<!-", 6},
        {"<!-<!---->", "<!-", 4},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.input);
        ExactText buffer(c.input);
        std::size_t length = buffer.Size() + 1;
        StripComments(buffer.Data(), length);
        EXPECT_EQ(std::string(buffer.Data()), c.text);
        EXPECT_EQ(length, c.length);
    }
}

TEST(StripComments, KeepsWithinTheGivenLength) {
    // Only the first length bytes belong to the text: a "-->" behind its NUL
    // does not close the comment.
    ExactText buffer("a<!--b?-->");
    buffer.Data()[6] = '\0';
    std::size_t length = 7;
    StripComments(buffer.Data(), length);
    EXPECT_EQ(std::string(buffer.Data()), "a");
    EXPECT_EQ(length, 1u);
}

} // namespace
