/*
 * Parses one-element XML texts and checks what the attribute readers make of the root. GetAttr and
 * GetAttrInt tell by their return value whether the attribute exists and leave the output
 * untouched when it does not. ReadRect and ReadColor have no such signal: missing input shows up
 * as zeros.
 */
#include "AttrReaders.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(GetAttr, TakesTheFirstMatchWithoutRegardToCase) {
    const ParsedText parsed(R"(<a Show="1" show="2" x=""/>)");
    std::string value = "default";
    EXPECT_TRUE(GetAttr(parsed.root, "SHOW", value));
    EXPECT_EQ(value, "1");
    EXPECT_TRUE(GetAttr(parsed.root, "x", value));
    EXPECT_EQ(value, "");
    // Set again so that an untouched value differs from the empty string just read.
    value = "default";
    EXPECT_FALSE(GetAttr(parsed.root, "hide", value));
    EXPECT_EQ(value, "default");
}

TEST(GetAttr, ComparesDoubleByteCharactersWhole) {
    // The trail bytes 0x41 and 0x61 are no letters there, so no case folds them.
    const ParsedText parsed("<a \x81\x41=\"upper\" \x81\x61=\"lower\" X\xB0\xA1=\"k\"/>");
    std::string value;
    // Folding byte by byte would make both names equal, and this lookup would return the earlier
    // "upper".
    EXPECT_TRUE(GetAttr(parsed.root, "\x81\x61", value));
    EXPECT_EQ(value, "lower");
    EXPECT_TRUE(GetAttr(parsed.root, "\x81\x41", value));
    EXPECT_EQ(value, "upper");
    EXPECT_TRUE(GetAttr(parsed.root, "x\xB0\xA1", value));
    EXPECT_EQ(value, "k");
    EXPECT_FALSE(GetAttr(parsed.root, "x\xB0\x81", value));
}

TEST(GetAttrInt, ReadsDecimalAsAtoi) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"42", 42},
        {"  -17x", -17},
        {"+8", 8},
        {"\t 5", 5},
        {"3.9", 3},
        {"abc", 0},
        {"", 0},
        {"- 4", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const ParsedText parsed("<a n=\"" + c.first + "\"/>");
        // No case expects -1, so a reader that reports success without storing a number is caught.
        int value = -1;
        EXPECT_TRUE(GetAttrInt(parsed.root, "N", value));
        EXPECT_EQ(value, c.second);
    }
    const ParsedText parsed("<a m='1'/>");
    int value = 77;
    EXPECT_FALSE(GetAttrInt(parsed.root, "n", value));
    EXPECT_EQ(value, 77);
}

TEST(ReadRect, PairsLeftWithTopAndWidthWithHeight) {
    struct RectCase {
        std::string attributes;
        RECT rect;
    };
    // A pair counts only when both of its attributes are present; otherwise both are taken as 0.
    // Right and bottom are left + width and top + height, even for negative sizes: -5 and -7 give
    // -12.
    const std::vector<RectCase> cases = {
        {"left='10' width='20' height='5'", {0, 0, 20, 5}},
        {"left='-30' top='4'", {-30, 4, -30, 4}},
        {"left='1' top='2' width='3' height='4'", {1, 2, 4, 6}},
        {"top='2' width='3' height='4'", {0, 0, 3, 4}},
        {"left='1' top='2' width='3'", {1, 2, 1, 2}},
        {"height='4' left='1' top='2'", {1, 2, 1, 2}},
        {"LEFT='-5' Top='-6' Width='-7' HEIGHT='8'", {-5, -6, -12, 2}},
        {"", {0, 0, 0, 0}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        const RECT rect = ReadRect(ParsedText("<Position " + c.attributes + "/>").root);
        EXPECT_EQ(rect.left, c.rect.left);
        EXPECT_EQ(rect.top, c.rect.top);
        EXPECT_EQ(rect.right, c.rect.right);
        EXPECT_EQ(rect.bottom, c.rect.bottom);
    }
}

TEST(ReadColor, ReadsRrggbbIntoAColorref) {
    // Digits are read in pairs for red, green and blue, with red in the low byte. A pair that
    // starts with no hex digit gives 0 and missing pairs are 0: "#FF8000" splits into "#F", "F8",
    // "00", hence 0x00F800.
    const std::vector<std::pair<std::string, COLORREF>> cases = {
        {"FF8000", 0x0080FF}, {"#FF8000", 0x00F800}, {"F", 0x00000F},
        {"FF0000", 0x0000FF}, {"0000FF", 0xFF0000},  {"ff80", 0x0080FF},
        {"1 2 3", 0x030201},  {"GG11", 0x001100},    {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(ReadColor(ParsedText("<a color='" + c.first + "'/>").root, "Color"), c.second);
    }
    // A missing attribute cannot be told from black.
    EXPECT_EQ(ReadColor(ParsedText("<a colour='FFFFFF'/>").root, "color"), 0u);
}

} // namespace
