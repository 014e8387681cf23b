// Multibyte helpers under code page 949: natively by the built-in rule, under
// Wine by the C runtime's lead-byte table.
#include "mbstring.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// U+AC02, code page 949 bytes 0x81 0x41: its trail byte is the letter 'A'.
constexpr char kTrailA[] = "\x81\x41";
// U+AC00, bytes 0xB0 0xA1.
constexpr char kGa[] = "\xB0\xA1";

// The valid range is probed at its edges: 0x81 and 0xFE are the first and last lead bytes, 0x80
// and 0xFF the neighbours just outside.
TEST(Mbstring, LeadBytesFollowCodePage949) {
    EXPECT_TRUE(MbsIsLeadByte(0x81));
    EXPECT_TRUE(MbsIsLeadByte(0xB0));
    EXPECT_TRUE(MbsIsLeadByte(0xFE));
    EXPECT_FALSE(MbsIsLeadByte('A'));
    EXPECT_FALSE(MbsIsLeadByte(0x80));
    EXPECT_FALSE(MbsIsLeadByte(0xFF));
}

// The text is the bytes 'x', 0x81, 0x41, 'A', '/'. The byte at offset 2 equals 'A' but belongs to
// the character begun at offset 1, so each search has to pass it and report offset 3. A search for
// 0 finds the terminator, here kTrailA + 2.
TEST(Mbstring, SearchesNeverMatchATrailByte) {
    const std::string text = std::string("x") + kTrailA + "A/";
    EXPECT_EQ(text.c_str() + 3, MbsChr(text.c_str(), 'A'));
    EXPECT_EQ(text.c_str() + 3, MbsPbrk(text.c_str(), "A/"));
    EXPECT_EQ(text.c_str() + 3, MbsRChr(text.c_str(), 'A'));
    EXPECT_EQ(nullptr, MbsChr(kTrailA, 'A'));
    EXPECT_EQ(nullptr, MbsPbrk(kTrailA, "A"));
    EXPECT_EQ(kTrailA + 2, MbsChr(kTrailA, 0));
}

// Only the terminator follows the lead byte 0xB0. Taking the two as one character would carry the
// scan past the array, yet a search for 0 must still yield offset 3.
TEST(Mbstring, ALeadByteBeforeTheEndStopsTheScan) {
    const char text[] = "ab\xB0";
    EXPECT_EQ(nullptr, MbsChr(text, '>'));
    EXPECT_EQ(text + 3, MbsChr(text, 0));
    EXPECT_EQ(nullptr, MbsPbrk(text, ">"));
}

TEST(Mbstring, ComparisonWithoutCaseFoldsOnlyAsciiLetters) {
    EXPECT_EQ(0, MbsICmp("Layout1", "LAYOUT1"));
    EXPECT_EQ(0, MbsICmp((std::string("a") + kGa).c_str(), (std::string("A") + kGa).c_str()));
    // Trail bytes 'A' and 'a' are two different characters.
    EXPECT_NE(0, MbsICmp(kTrailA, "\x81\x61"));
    EXPECT_LT(MbsICmp("abc", "abd"), 0);
    EXPECT_GT(MbsICmp("abc", "ab"), 0);
    EXPECT_NE(0, MbsCmp("Name", "name"));
    EXPECT_EQ(0, MbsCmp(kGa, "\xB0\xA1"));
}

TEST(Mbstring, FoldedTextsAreEqualExactlyWhenTheComparisonWithoutCaseIs) {
    const std::string ga = kGa;
    // '[' and '{' differ by 0x20 just as 'A' and 'a' do, but are not letters and must stay
    // distinct. The last pair checks that folding resumes after a two-byte character.
    const std::pair<std::string, std::string> pairs[] = {
        {"Layout1", "LAYOUT1"},
        {"a" + ga, "A" + ga},
        {kTrailA, "\x81\x61"},
        {"abc", "abd"},
        {"ab", "abc"},
        {"[x]", "{x}"},
        {"", ""},
        {ga + "Q", ga + "q"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(MbsICmp(p.first.c_str(), p.second.c_str()) == 0,
                  MbsFoldCase(p.first.c_str()) == MbsFoldCase(p.second.c_str()))
            << p.first << " / " << p.second;
    }
    EXPECT_EQ("layout" + ga, MbsFoldCase(("LaYoUt" + ga).c_str()));
}

// The limit counts bytes, and the text has six. Limits 3 and 5 fall between a lead byte and its
// trail byte, so the result ends one byte earlier.
TEST(Mbstring, TruncateDropsASplitCharacter) {
    const std::string text = std::string("ab") + kGa + kGa;
    EXPECT_EQ("ab", MbsTruncate(text.c_str(), 3));
    EXPECT_EQ(std::string("ab") + kGa, MbsTruncate(text.c_str(), 4));
    EXPECT_EQ(std::string("ab") + kGa, MbsTruncate(text.c_str(), 5));
    EXPECT_EQ(text, MbsTruncate(text.c_str(), 100));
    EXPECT_EQ("", MbsTruncate("", 10));
}

} // namespace
