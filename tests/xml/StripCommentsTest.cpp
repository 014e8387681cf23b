#include "XmlNode.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The comment removal as it was first written: each comment is cut out as
// soon as it is found, by moving the rest of the text forward. Quadratic in
// the number of comments, but plainly right: the one-pass removal must give
// the same text and length for every input.
std::size_t FindFrom(const char* data, std::size_t length, std::size_t from, const char* pattern) {
    const std::size_t patternLength = std::strlen(pattern);
    for (std::size_t i = from; i + patternLength <= length; ++i) {
        if (std::memcmp(data + i, pattern, patternLength) == 0)
            return i;
    }
    return std::string::npos;
}

// True when a comment that is never closed cut the text.
bool StripCommentsOneByOne(char* data, std::size_t& length) {
    std::size_t open = 0;
    while ((open = FindFrom(data, length, open, "<!--")) != std::string::npos) {
        const std::size_t close = FindFrom(data, length, open, "-->");
        if (close == std::string::npos) {
            data[open] = '\0';
            length = open;
            return true;
        }
        const std::size_t end = close + 3;
        std::memmove(data + open, data + end, length - end);
        length -= end - open;
    }
    return false;
}

// Both removals on copies of bytes, of which the first length count.
void ExpectSameAsOneByOne(const std::string& bytes, std::size_t length) {
    ExactText mine(bytes);
    ExactText reference(bytes);
    std::size_t mineLength = length;
    std::size_t referenceLength = length;
    StripComments(mine.Data(), mineLength);
    const bool cut = StripCommentsOneByOne(reference.Data(), referenceLength);
    ASSERT_EQ(referenceLength, mineLength);
    EXPECT_EQ(std::string(reference.Data(), referenceLength), std::string(mine.Data(), mineLength));
    if (cut) {
        EXPECT_EQ('\0', mine.Data()[mineLength]);
    }
}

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
        ExpectSameAsOneByOne(c.input, c.input.size() + 1);
    }
}

TEST(StripComments, GivesTheResultOfCuttingOneCommentAtATime) {
    // Texts made of the bytes of the markers, so that openings, closings and
    // their overlaps are frequent; sometimes a shorter length than the buffer.
    std::mt19937 random(20240611);
    const char bytes[] = {'<', '!', '-', '-', '>', 'x', '\0'};
    for (int n = 0; n < 20000; ++n) {
        std::string text(random() % 40, ' ');
        for (char& c : text)
            c = bytes[random() % sizeof bytes];
        const std::size_t length = n % 8 == 0 ? random() % (text.size() + 2) : text.size() + 1;
        SCOPED_TRACE(testing::Message()
                     << "text " << testing::PrintToString(text) << ", length " << length);
        ExpectSameAsOneByOne(text, length);
        if (HasFatalFailure())
            return;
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
