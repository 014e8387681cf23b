// The skin linter on broken skins: each mistake gives its finding, of the
// right kind, at the right place, with the right gist.
#include "BmpWriter.h"
#include "ByteWriter.h"
#include "SkinLint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Pixel colours have red in the low byte, so red is 0x0000FF here while a skin writes it as
// FF0000. Magenta reads the same both ways, which is why the base skin's key FF00FF cuts the
// mask's magenta pixels without a finding.
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kRed = 0x0000FF;

// A skin with an item of every type that lints clean; each case below
// changes one thing in it.
const char kSkin[] = R"(<Quorva keyboard="on">
  <!-- the images -->
  <Bitmap>
    <File src="sheet.bmp">
      <Image Name="face" left="0" top="0" width="32" height="32"/>
      <Image Name="down" left="32" top="0" width="32" height="32"/>
    </File>
    <File src="mask.bmp">
      <Image Name="mask"/>
    </File>
  </Bitmap>
  <Layout>
    <Item name="shape" type="border">
      <Position left="0" top="0" width="40" height="30"/>
      <BGround bitmap="mask" transparent="FF00FF"/>
    </Item>
    <Item name="play" type="button" tooltip="Play">
      <Position left="4" top="4" width="32" height="32"/>
      <BGround bitmap="face" stretch="on"/>
      <MouseDown bitmap="down" KeepEvent="TRUE"/>
      <Cursor src="sheet.bmp"/>
    </Item>
    <Item name="mode" type="toggle">
      <BGround bitmap="face" transparent="FF00FE"/>
      <bground1 bitmap="down"/>
    </Item>
    <Item name="volume" type="slider">
      <Position left="0" top="40" width="64" height="8" show="true"/>
      <bground bitmap="face"/>
      <Thumb bitmap="down"/>
    </Item>
    <Item name="title" type="static">
      <Font Size="12" Color="FFFFFF"/>
      <TextAlign Align="right"/>
    </Item>
    <Item name="rows" type="List">
      <column width="-40"/>
      <column1 width="40" align="right"/>
    </Item>
    <Item name="host" type="Custom">
      <Value name="ink" type="color" value="102030"/>
      <Value1 name="pad" type="int" value="4"/>
    </Item>
    <Item name="frame" type="frame">
      <titlebar left="0" top="0" width="0" height="20"/>
      <resize left="-4" top="0" width="4" height="0"/>
      <resize1 left="0" top="-4" width="0" height="4"/>
    </Item>
  </Layout>
  <Layout1>
    <Item name="alt">
      <BGround color="102030"/>
    </Item>
  </Layout1>
</Quorva>
)";

// Both count from 1, and the column counts bytes, so a tab is one column and a Korean letter in
// UTF-8 is three.
struct Place {
    std::size_t line;
    std::size_t column;
};

// Line and column of the first byte of marker in text, counted as an editor
// counts them.
Place PlaceOf(const std::string& text, const std::string& marker) {
    // The first occurrence counts, so a marker has to be long enough to come first at the place
    // meant.
    const std::size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    Place place{1, 1};
    // The test against npos keeps the loop from running past the text when the marker is missing;
    // the place is then 1:1 and the test has already failed.
    for (std::size_t i = 0; i < at && at != std::string::npos; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

// Changes the one occurrence of from. A missing or repeated from fails the test, since a case
// would otherwise lint an unchanged skin or change the wrong place. The text is taken by value, so
// the base skin stays as it is.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // When from was not found, at + 1 wraps round to 0 and the second search finds nothing either,
    // so a missing text is reported once.
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "not unique: " << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string Describe(const std::vector<Finding>& findings) {
    return FormatFindings(findings);
}

// The images are written once for the suite and shared by its tests, which must leave them
// unchanged. Each test writes its skin beside them, so the relative paths in src lead to them.
class LintTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_folder = fs::temp_directory_path() / ("quorva-lint-" + std::to_string(::getpid()));
        fs::create_directories(s_folder);
        // Two halves of 32 x 32, matching the cuts face and down of the base skin. The sheet holds
        // no pixel of the key FF00FE, with which the toggle draws face.
        const auto sheet = [](int x, int y) { return x < 32 ? 0x204060u : 0x406080u + y; };
        ASSERT_TRUE(WriteBmp((s_folder / "sheet.bmp").string(), 64, 32, sheet));
        // Magenta corners to cut, and a red bottom row that a red key does not cut.
        const auto mask = [](int x, int y) {
            return x < 4 && y < 4 ? kMagenta : y == 29 ? kRed : 0x808080u;
        };
        ASSERT_TRUE(WriteBmp((s_folder / "mask.bmp").string(), 40, 30, mask));
        // A top-down BMP differs from a bottom-up one in the sign of its height. The loop
        // overwrites the height field, at offset 22 (14 bytes of file header and 8 into the info
        // header), with -8 in little-endian order: F8 FF FF FF.
        std::vector<std::uint8_t> topDown = EncodeBmp(8, 8, sheet);
        const std::uint32_t minusEight = static_cast<std::uint32_t>(-8);
        for (int i = 0; i < 4; ++i)
            topDown[22 + i] = static_cast<std::uint8_t>(minusEight >> (8 * i));
        ASSERT_TRUE(WriteFileBytes((s_folder / "topdown.bmp").string(), topDown));
        std::vector<std::uint8_t> cut = EncodeBmp(64, 32, sheet);
        // The headers take the first 54 bytes and stay whole, so the file still promises 64 x 32
        // pixels but ends long before the last of them.
        cut.resize(200);
        ASSERT_TRUE(WriteFileBytes((s_folder / "cut.bmp").string(), cut));
        // The PNG signature under a .bmp name: the finding must come from the content, not from
        // the extension.
        const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
        ASSERT_TRUE(WriteFileBytes((s_folder / "fake.bmp").string(), png));
        // A PNG sheet of 16 x 16: its header chunk is all the linter reads.
        const std::vector<std::uint8_t> small = {
            0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
            0,    0,   16,  0,   0,    0,    16,   8,    6, 0, 0, 0,  0,   0,   0,   0};
        ASSERT_TRUE(WriteFileBytes((s_folder / "small.png").string(), small));
        // Sheets for larger scales: the sheet and the mask at 1.5 and 2 times,
        // one of them at the wrong size, and a 5 x 3 sheet whose 1.5 and 2
        // times round.
        const struct {
            const char* name;
            int width;
            int height;
        } variants[] = {{"sheet150.bmp", 96, 48}, {"sheet200.bmp", 128, 64},
                        {"mask150.bmp", 60, 45},  {"mask200.bmp", 80, 60},
                        {"odd.bmp", 5, 3},        {"odd150.bmp", 8, 5},
                        {"odd200.bmp", 10, 6},    {"odd7x4.bmp", 7, 4}};
        // At 150 % the 5 x 3 sheet measures 7.5 x 4.5, and halves round up to 8 x 5, the size of
        // odd150.bmp. odd7x4.bmp is the same sheet rounded down, which has to give a warning. At
        // 200 % the size is 10 x 6 with nothing to round.
        for (const auto& v : variants)
            ASSERT_TRUE(WriteBmp((s_folder / v.name).string(), v.width, v.height, sheet));
        // 32-bit sheets of the sheet's size: one with alpha, one whose fourth
        // bytes are all 255.
        const auto glow = [](int x, int y) {
            // The fourth byte runs from 0 at the left to 252 at x = 63, so it varies as real alpha
            // does. Adding y, at most 31, to 0x204060 stays within the low byte and leaves the
            // other colour bytes alone.
            return static_cast<std::uint32_t>(x * 4) << 24 | (0x204060u + y);
        };
        ASSERT_TRUE(WriteBmp32((s_folder / "glow32.bmp").string(), 64, 32, glow));
        // Here the low byte reaches at most 0x60 + 63 + 31 = 190, so nothing carries over and the
        // fourth byte is 255 in every pixel.
        const auto opaque = [](int x, int y) { return 0xFF000000u | (0x204060u + x + y); };
        ASSERT_TRUE(WriteBmp32((s_folder / "opaque32.bmp").string(), 64, 32, opaque));
    }
    static void TearDownTestSuite() { fs::remove_all(s_folder); }

    // Each call with the default name replaces the skin of the call before, so a skin must be
    // linted before the next one is written. Binary mode keeps line ends as given, which the
    // places depend on, and the stream closes at the end of its statement, before the linter opens
    // the file.
    static std::string Write(const std::string& text, const char* name = "skin.xml") {
        const fs::path path = s_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static fs::path s_folder;
};

// Set in SetUpTestSuite, before the first test of the suite runs.
fs::path LintTest::s_folder;

// The ground for the tests below: a finding in the unchanged skin would turn up in their results
// too, so when this test fails it is the one to look at first. It also shows that spellings such
// as bground, KeepEvent="TRUE" and type="List" are accepted.
TEST_F(LintTest, TheBaseSkinIsClean) {
    const std::vector<Finding> findings = LintSkinFile(Write(kSkin));
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

// One change to the base skin and the one finding that it must bring. Other findings may come with
// it.
struct Mistake {
    // Names the case in the output when it fails.
    const char* what;
    // The change to the base skin; an empty to with cut set drops all from
    // the end of from on.
    std::string from;
    std::string to;
    // The kind has to match as well: a warning where an error is due fails the case.
    FindingKind kind;
    // Where the finding points, as text of the changed skin.
    std::string at;
    // A part of the finding's text, so the rest of the wording may change without breaking the
    // case.
    const char* gist;
    // False unless given, so an ordinary case leaves it out.
    bool cut = false;
};

// Builds the changed skin for each row, works out where the marker stands in it, lints it, and
// looks for a finding that fits in kind, place and text. The checks are not fatal, so one run
// shows all the cases that fail.
TEST_F(LintTest, EveryMistakeGetsItsFindingInItsPlace) {
    using K = FindingKind;
    const std::vector<Mistake> mistakes = {
        {"misspelt element", "<MouseDown bitmap", "<MouseDwn bitmap", K::Error, "<MouseDwn",
         "does not read the element 'MouseDwn'; did you mean 'MouseDown'?"},
        {"misspelt attribute", "<BGround bitmap=\"face\" stretch",
         "<BGround bitmp=\"face\" stretch", K::Error, "bitmp",
         "does not read the attribute 'bitmp'; did you mean 'bitmap'?"},
        {"misspelt item attribute", "tooltip=\"Play\"", "tooltp=\"Play\"", K::Error, "tooltp",
         "did you mean 'tooltip'?"},
        {"unclosed tag", "KeepEvent=\"TRUE\"/>\n      <Cursor src=\"sheet.bmp\"/>\n    </Item>",
         "KeepEvent=\"TRUE\"/>\n      <Cursor src=\"sheet.bmp\"/>", K::Error, "</Layout>",
         "end tag '</Layout>' does not match '<Item>'"},
        {"mismatched end tag", "</Layout1>", "</Layuot1>", K::Error, "</Layuot1>",
         "does not match '<Layout1>'"},
        {"unclosed comment", "  <Layout>\n", "  <!-- the items\n  <Layout>\n", K::Error,
         "<!-- the items", "comment is never closed"},
        {"cut-off file", "<Item name=\"frame\" type=\"frame\">", "", K::Error, "<Quorva",
         "'<Quorva>' is never closed", true},
        {"cut-off inside a tag", "<titlebar left=\"0\" ", "", K::Error, "<titlebar",
         "the file ends inside this tag", true},
        {"#RRGGBB colour", "<BGround color=\"102030\"/>", "<BGround color=\"#00FFFF\"/>", K::Error,
         "#00FFFF", "colour '#00FFFF' is read as 000FFF"},
        {"px unit", "width=\"64\" height=\"8\"", "width=\"64px\" height=\"8\"", K::Warning, "64px",
         "'64px' is read as 64"},
        {"% unit", "width=\"64\" height=\"8\"", "width=\"50%\" height=\"8\"", K::Error, "50%",
         "'50%' is read as 50 pixels, not as a share"},
        {"unquoted value with a space", "tooltip=\"Play\"", "tooltip=Play now", K::Error,
         "Play now",
         "the unquoted value 'Play' ends at the space; 'now>' is read as an attribute of its own"},
        {"unquoted value before />", "<bground1 bitmap=\"down\"/>", "<bground1 bitmap=down/>",
         K::Error, "down/>", "takes the '/'"},
        {"show=\"no\"", "show=\"true\"", "show=\"no\"", K::Error, "no\"",
         "'no' still counts as on: only \"false\" turns show off"},
        {"stretch=\"yes\"", "stretch=\"on\"", "stretch=\"yes\"", K::Error, "yes",
         "'yes' does not turn stretch on: only \"on\" does"},
        {"KeepEvent=\"1\"", "KeepEvent=\"TRUE\"", "KeepEvent=\"1\"", K::Error, "1\"/>",
         "does not turn KeepEvent on"},
        {"keyboard=\"yes\"", "keyboard=\"on\"", "keyboard=\"yes\"", K::Error, "yes",
         "does not turn keyboard on"},
        {"missing BMP", "src=\"mask.bmp\"", "src=\"gone.bmp\"", K::Error, "gone.bmp",
         "BMP file 'gone.bmp' does not exist"},
        {"cut-off BMP", "src=\"mask.bmp\"", "src=\"cut.bmp\"", K::Error, "cut.bmp",
         "BMP file 'cut.bmp' is cut off"},
        {"PNG renamed to .bmp", "src=\"mask.bmp\"", "src=\"fake.bmp\"", K::Error, "fake.bmp",
         "'fake.bmp' is a PNG file"},
        {"image outside a PNG sheet", "src=\"sheet.bmp\">", "src=\"small.png\">", K::Error,
         "<Image Name=\"down\"", "image 'down' lies outside its 16x16 sheet"},
        {"top-down BMP", "src=\"mask.bmp\"", "src=\"topdown.bmp\"", K::Warning, "topdown.bmp",
         "is stored top-down: Wine's loader reads such files as black"},
        {"unknown image name", "<BGround bitmap=\"face\" transparent",
         "<BGround bitmap=\"fase\" transparent", K::Error, "fase",
         "no File defines the image 'fase'"},
        {"image name in another case", "<Thumb bitmap=\"down\"/>", "<Thumb bitmap=\"Down\"/>",
         K::Error, "Down\"/>", "'down' differs in case"},
        {"image outside its sheet", "Name=\"down\" left=\"32\"", "Name=\"down\" left=\"64\"",
         K::Error, "<Image Name=\"down\"", "image 'down' lies outside its 64x32 sheet"},
        {"image cut from a missing BMP", "src=\"sheet.bmp\">", "src=\"gone.bmp\">", K::Error,
         "face\" stretch", "the image 'face' is not made (its sheet cannot be read, line 5)"},
        {"image past the sheet's edge", "Name=\"down\" left=\"32\"", "Name=\"down\" left=\"40\"",
         K::Warning, "<Image Name=\"down\"", "reaches past the edge of its 64x32 sheet"},
        {"40x30 mask for a 400x300 window", "width=\"40\" height=\"30\"",
         "width=\"400\" height=\"300\"", K::Warning, "mask\" transparent",
         "mask 'mask' is 40x30 but the border is 400x300: the mask is stretched"},
        {"border without transparent", " transparent=\"FF00FF\"", "", K::Warning,
         "<Item name=\"shape\"", "border item without 'transparent': its key colour is black"},
        {"key colour not in the mask", "transparent=\"FF00FF\"", "transparent=\"00FF00\"",
         K::Warning, "00FF00", "key colour '00FF00' never occurs in the mask 'mask'"},
        {"key colour read with red and blue exchanged", "transparent=\"FF00FF\"",
         "transparent=\"FF0000\"", K::Note, "FF0000",
         "red and blue exchanged: 'FF0000' cuts pixels of the colour 0000FF, and the mask's "
         "FF0000 pixels stay"},
        {"two borders with different keys", "    <Item name=\"play\" type",
         "    <Item name=\"edge\" type=\"border\">\n      <BGround bitmap=\"mask\" "
         "transparent=\"FF0000\"/>\n    </Item>\n    <Item name=\"play\" type",
         K::Warning, "FF00FF",
         "key colour 'FF00FF' is not used: the key of the border at line 17 "
         "('FF0000') serves every border's mask"},
        {"XML declaration", "<Quorva keyboard", "<?xml version=\"1.0\"?>\n<Quorva keyboard",
         K::Error, "<?xml", "the XML declaration is read as the root element"},
        {"UTF-8 byte-order mark", "<Quorva keyboard", "\xEF\xBB\xBF<Quorva keyboard", K::Error,
         "\xEF\xBB\xBF", "byte-order mark"},
        {"wrong root", "<Quorva keyboard=\"on\">", "<Skin keyboard=\"on\">", K::Error, "<Skin",
         "the root element is 'Skin', not 'Quorva'"},
        {"duplicate item name", "<Item name=\"title\"", "<Item name=\"Play\"", K::Warning,
         "<Item name=\"Play\"",
         "item 'Play' is named again: this element loads the item of line "
         "17 once more and moves it here, and it stays a button item"},
        {"backslash path", "src=\"sheet.bmp\">", "src=\"..\\sheet.bmp\">", K::Error, "..\\",
         "backslashes are removed from values: '..\\sheet.bmp' is read as '..sheet.bmp'"},
        {"Layout3",
         "<Layout1>\n    <Item name=\"alt\">\n      <BGround color=\"102030\"/>\n    "
         "</Item>\n  </Layout1>",
         "<Layout3>\n    <Item name=\"alt\">\n      <BGround color=\"102030\"/>\n    "
         "</Item>\n  </Layout3>",
         K::Error, "<Layout3", "'Layout3' is not read"},
        {"item outside a layout", "  <Layout1>\n    <Item name=\"alt\">",
         "  <Item name=\"x\"/>\n"
         "  <Layout1>\n    "
         "<Item name=\"alt\">",
         K::Error, "<Item name=\"x\"", "an item outside a layout is not read"},
        {"unknown root element", "  <Layout1>", "  <Bitmaps/>\n  <Layout1>", K::Error, "<Bitmaps",
         "the root does not read the element 'Bitmaps'; did you mean 'Bitmap'?"},
        {"unknown item type", "type=\"button\"", "type=\"buton\"", K::Error, "buton",
         "unknown item type 'buton': the item is drawn as a plain image; did you mean 'button'?"},
        {"item without a name", "<Item name=\"alt\">", "<Item>", K::Error, "<Item>",
         "item without 'name': the whole skin fails to load"},
        {"resize3 in a frame of three children", "<resize1 left", "<resize3 left", K::Error,
         "<resize3",
         "'resize3' is not read: a frame item reads resize elements numbered below "
         "its number of children (3)"},
        {"bground5 in a toggle", "<bground1 bitmap=\"down\"/>", "<bground5 bitmap=\"down\"/>",
         K::Error, "<bground5", "'bground5' is not read"},
        {"toggle states with a gap", "<bground1 bitmap=\"down\"/>", "<bground2 bitmap=\"down\"/>",
         K::Error, "<bground2",
         "'bground2' is not read: the states end at 1, since no 'bground1' has a defined image"},
        {"toggle without a state image", "<BGround bitmap=\"face\" transparent=\"FF00FE\"/>",
         "<BGround color=\"102030\"/>", K::Error, "<Item name=\"mode\"",
         "a toggle item needs a 'bground' element whose image is defined"},
        {"Value4 in a Custom item", "<Value1 name", "<Value4 name", K::Error, "<Value4",
         "'Value4' is not read: a Custom item reads Value elements numbered below its number "
         "of children (2)"},
        {"column with a leading zero", "<column1 width", "<column01 width", K::Error, "<column01",
         "does not read the element 'column01'"},
        {"Custom colour with #", "value=\"102030\"", "value=\"#102030\"", K::Error, "#102030",
         "colour '#102030' is read as"},
        {"Custom integer with a unit", "value=\"4\"", "value=\"4 px\"", K::Error, "4 px",
         "'4 px' is not a decimal integer: it is read as 4"},
        {"stray text", "<Thumb bitmap=\"down\"/>", "<Thumb bitmap=\"down\"/> oops", K::Warning,
         "oops", "text 'oops' is not part of any value"},
        {"left without top", "left=\"4\" top=\"4\" width=\"32\"", "left=\"4\" width=\"32\"",
         K::Warning, "left=\"4\" width", "'left' without 'top' is not read"},
        {"word not read", "Align=\"right\"", "Align=\"middle\"", K::Warning, "middle",
         "'middle' is not a word that Align reads (\"Center\", \"left\" or \"right\")"},
        {"attribute given twice", "<Font Size=\"12\"", "<Font Size=\"12\" size=\"14\"", K::Warning,
         "size=\"14\"", "the attribute 'size' is given again: the first is read"},
        {"attribute after a line break and a tab", "<Item name=\"mode\" type=\"toggle\">",
         "<Item name=\"mode\"\n\ttype=\"toggle\">", K::Error, "type=\"toggle\"",
         "'type' after a line break and a tab is read as an attribute"},
        {"missing cursor", "<Cursor src=\"sheet.bmp\"/>", "<Cursor src=\"hand.cur\"/>", K::Error,
         "hand.cur", "file 'hand.cur' does not exist"},
        {"two Bitmap sections", "  <Layout>\n", "  <Bitmap/>\n  <Layout>\n", K::Warning, "<Bitmap>",
         "this Bitmap section is replaced by the one at line 12"},
        {"image cut twice", "Name=\"down\" left=\"32\"", "Name=\"face\" left=\"32\"", K::Warning,
         "<Image Name=\"face\" left=\"32\"", "image 'face' is cut again"},
        {"cut without a name", "<Image Name=\"mask\"/>", "<Image/>", K::Warning, "<Image/>",
         "a cut without 'Name' makes no image"},
        {"text in UTF-8", "tooltip=\"Play\"", "tooltip=\"\xEC\x9E\xAC\xEC\x83\x9D\"", K::Warning,
         "\xEC\x9E\xAC", "text in UTF-8"},
        {"layered with a Custom item", "<Quorva keyboard=\"on\">",
         "<Quorva keyboard=\"on\" layered=\"True\">", K::Warning, "layered",
         "a Custom item's hosted window cannot show in a layered window, so the skin loads "
         "with its region"},
        {"the Custom item that keeps a skin off the layered window", "<Quorva keyboard=\"on\">",
         "<Quorva keyboard=\"on\" layered=\"True\">", K::Note, "<Item name=\"host\"",
         "the Custom item 'host' keeps the skin off the layered window"},
        {"transparent on a 32-bit BMP with alpha", "src=\"sheet.bmp\">",
         "src=\"glow32.bmp\" alpha=\"ON\">", K::Warning, "FF00FE",
         "'transparent' is ignored for an alpha image: 'face'"},
        {"transparent on a PNG", "src=\"sheet.bmp\">", "src=\"small.png\">", K::Warning, "FF00FE",
         "'transparent' is ignored for an alpha image"},
        {"keyed image scaled without sheets for larger scales", "<Quorva keyboard=\"on\">",
         "<Quorva keyboard=\"on\" scale=\"AUTO\">", K::Warning, "FF00FE",
         "the image 'face' is drawn through the key colour 'FF00FE', and its File (line 4) has "
         "no 'src150' and 'src200': at 150 % and 200 % it is stretched with HALFTONE and its "
         "edges blur into the key colour"},
        {"keyed image scaled without a sheet for 150 %",
         "keyboard=\"on\">\n  <!-- the images -->\n  <Bitmap>\n    <File src=\"sheet.bmp\">",
         "keyboard=\"on\" scale=\"auto\">\n  <!-- the images -->\n  <Bitmap>\n    <File "
         "src=\"sheet.bmp\" src200=\"sheet200.bmp\">",
         K::Warning, "FF00FE", "has no 'src150': at 150 % it is stretched with HALFTONE"},
        {"scale other than auto", "<Quorva keyboard=\"on\">",
         "<Quorva keyboard=\"on\" scale=\"150%\">", K::Warning, "150%",
         "'150%' is not a word that scale reads (\"auto\")"},
        {"32-bit BMP with alpha but without alpha=\"1\"", "src=\"sheet.bmp\">",
         "src=\"glow32.bmp\">", K::Note, "glow32.bmp",
         "is 32-bit and its fourth bytes vary, as alpha does: that byte is ignored unless the "
         "File says alpha=\"1\""},
        {"missing sheet for 150 %", "src=\"sheet.bmp\">",
         "src=\"sheet.bmp\" src150=\"gone150.bmp\">", K::Error, "gone150.bmp",
         "the sheet 'gone150.bmp' for 150 % does not exist: at 150 % the images are stretched "
         "from the 1x sheet"},
        {"unreadable sheet for 200 %", "src=\"sheet.bmp\">",
         "src=\"sheet.bmp\" src200=\"cut.bmp\">", K::Error, "cut.bmp",
         "the sheet 'cut.bmp' for 200 % is not a BMP or PNG file the loader reads"},
        {"sheet for 150 % at 2 times", "src=\"sheet.bmp\">",
         "src=\"sheet.bmp\" src150=\"sheet200.bmp\">", K::Warning, "sheet200.bmp",
         "the sheet 'sheet200.bmp' for 150 % is 128x64, but 150 % of the 1x sheet's 64x32 is "
         "96x48"},
        {"sheet for 150 % rounded down", "  </Bitmap>",
         "    <File src=\"odd.bmp\" src150=\"odd7x4.bmp\"/>\n  </Bitmap>", K::Warning, "odd7x4.bmp",
         "is 7x4, but 150 % of the 1x sheet's 5x3 is 8x5"},
    };
    for (const Mistake& m : mistakes) {
        SCOPED_TRACE(m.what);
        // The cut keeps from itself and drops what follows. With <titlebar left="0" and its space
        // as from, the file ends inside that tag; with the whole start tag of the item frame, it
        // ends with the elements still open.
        std::string skin =
            m.cut ? std::string(kSkin).substr(0, std::string(kSkin).find(m.from) + m.from.size())
                  : Replaced(kSkin, m.from, m.to);
        const Place expected = PlaceOf(skin, m.at);
        const std::vector<Finding> findings = LintSkinFile(Write(skin));
        bool found = false;
        // One finding has to meet all four conditions together. Others are passed over since a
        // change may rightly bring several: layered="True" with a Custom item gives a warning at
        // the attribute and a note at the item, and each has its own row.
        for (const Finding& f : findings) {
            found =
                found || (f.kind == m.kind && f.line == expected.line &&
                          f.column == expected.column && f.text.find(m.gist) != std::string::npos);
        }
        EXPECT_TRUE(found) << "expected " << KindName(m.kind) << " at " << expected.line << ":"
                           << expected.column << " with \"" << m.gist << "\", got:\n"
                           << Describe(findings);
    }
}

// The other side of the cases above: the same features, used so that nothing is wrong, must give
// no finding at all, not even a note.
TEST_F(LintTest, OptInFeaturesUsedAsMeantAreClean) {
    // Has to match the base skin byte for byte, as the whole item is taken out: a Custom item
    // keeps a skin off the layered window.
    const std::string custom =
        "    <Item name=\"host\" type=\"Custom\">\n      <Value name=\"ink\" "
        "type=\"color\" value=\"102030\"/>\n      <Value1 name=\"pad\" "
        "type=\"int\" value=\"4\"/>\n    </Item>\n";
    const std::string root = "<Quorva keyboard=\"on\">";
    // The closing bracket belongs to the search text: it tells the File element from the play
    // button's Cursor, which names the same file but ends in a slash and a bracket.
    const std::string sheet = "src=\"sheet.bmp\">";
    const std::string mask = "src=\"mask.bmp\">";
    // The space in front goes too, so that the element closes right after bitmap="face".
    const std::string key = " transparent=\"FF00FE\"";
    const struct {
        const char* what;
        // Pairs of old and new text; an empty new text removes the old one. In the case with
        // scaled alpha images the key of face is removed, because transparent is ignored for an
        // alpha image, while the mask keeps its key and is given sheets for both scales.
        std::vector<std::pair<std::string, std::string>> changes;
    } skins[] = {
        {"layered without a Custom item",
         {{root, "<Quorva keyboard=\"on\" layered=\"on\">"}, {custom, ""}}},
        {"scaled with sheets for both scales",
         {{root, "<Quorva keyboard=\"on\" scale=\"auto\">"},
          {sheet, "src=\"sheet.bmp\" src150=\"sheet150.bmp\" src200=\"sheet200.bmp\">"},
          {mask, "src=\"mask.bmp\" src150=\"mask150.bmp\" src200=\"mask200.bmp\">"}}},
        {"scaled alpha images without sheets for larger scales",
         {{root, "<Quorva keyboard=\"on\" scale=\"auto\">"},
          {sheet, "src=\"glow32.bmp\" alpha=\"1\">"},
          {key, ""},
          {mask, "src=\"mask.bmp\" src150=\"mask150.bmp\" src200=\"mask200.bmp\">"}}},
        {"32-bit BMP whose fourth bytes are all the same", {{sheet, "src=\"opaque32.bmp\">"}}},
        {"sheets for larger scales rounded as the loader rounds",
         {{"  </Bitmap>",
           "    <File src=\"odd.bmp\" src150=\"odd150.bmp\" src200=\"odd200.bmp\"/>\n  "
           "</Bitmap>"}}},
    };
    for (const auto& skin : skins) {
        SCOPED_TRACE(skin.what);
        std::string text = kSkin;
        // The changes build on each other, and Replaced demands that each old text occurs once in
        // the skin as changed so far.
        for (const auto& [from, to] : skin.changes)
            text = Replaced(text, from, to);
        const std::vector<Finding> findings = LintSkinFile(Write(text));
        EXPECT_TRUE(findings.empty()) << Describe(findings);
    }
}

// An alpha image drawn by an item ignores its key, but the border's mask must not be treated so.
TEST_F(LintTest, AMaskWithAlphaKeepsItsKey) {
    // The window's shape compares a mask's pixels with its key, alpha image or not.
    const std::vector<Finding> findings = LintSkinFile(
        Write(Replaced(kSkin, "src=\"mask.bmp\">", "src=\"glow32.bmp\" alpha=\"1\">")));
    // The colours of glow32.bmp run from 0x204060 to 0x20407F, so the key FF00FF occurs in no
    // pixel. The finding that says so shows that the key was still compared with the mask.
    bool keyed = false;
    for (const Finding& f : findings) {
        EXPECT_EQ(f.text.find("ignored for an alpha image"), std::string::npos) << f.text;
        keyed = keyed || f.text.find("never occurs in the mask") != std::string::npos;
    }
    EXPECT_TRUE(keyed) << Describe(findings);
}

// The open TextAlign takes the end tag of the item title, that item takes </Layout>, and Layout is
// left for </Quorva>. In between, Layout1 meets </layout1>, which differs in case alone and still
// does not match. That makes four mismatches from two changes.
TEST_F(LintTest, UnclosedAndMismatchedTagsAreEachReported) {
    // An element left open shifts every end tag after it: each mismatch is
    // reported where it stands, with a note where the element it closes opened.
    const std::string skin =
        Replaced(Replaced(kSkin, "</Layout1>", "</layout1>"), "<TextAlign Align=\"right\"/>",
                 "<TextAlign Align=\"right\">");
    const std::vector<Finding> findings = LintSkinFile(Write(skin));
    // Places are kept in the order of the findings, so the comparisons below check the number and
    // the order as well as the places.
    std::vector<std::string> mismatches;
    std::vector<std::string> opened;
    for (const Finding& f : findings) {
        const std::string place = std::to_string(f.line) + ":" + std::to_string(f.column);
        if (f.kind == FindingKind::Error && f.text.find("does not match") != std::string::npos)
            mismatches.push_back(place);
        if (f.kind == FindingKind::Note && f.text.find("opened here") != std::string::npos)
            opened.push_back(place);
    }
    // Gives the place of a marker in the form used above. The end tag of title is found together
    // with the start of the item rows after it, since </Item> alone would find the first item's.
    const auto at = [&](const char* marker) {
        const Place p = PlaceOf(skin, marker);
        return std::to_string(p.line) + ":" + std::to_string(p.column);
    };
    EXPECT_EQ(mismatches,
              (std::vector<std::string>{at("</Item>\n    <Item name=\"rows\""), at("</Layout>"),
                                        at("</layout1>"), at("</Quorva>")}))
        << Describe(findings);
    // The notes follow the order of the mismatches, not of the lines: Layout1 closes before
    // Layout, which was opened earlier but stays open longer.
    EXPECT_EQ(opened, (std::vector<std::string>{at("<TextAlign"), at("<Item name=\"title\""),
                                                at("<Layout1>"), at("<Layout>")}))
        << Describe(findings);
}

// Expects a single finding at the very start: a file in an encoding that the linter cannot read
// must not bring a flood of findings about its garbled contents.
TEST_F(LintTest, UTF16IsReported) {
    // The byte-order mark of little-endian UTF-16. The base skin is plain ASCII, so a zero byte
    // after each character makes correct UTF-16 of it.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string(kSkin)) {
        utf16 += c;
        utf16 += '\0';
    }
    const std::vector<Finding> findings = LintSkinFile(Write(utf16));
    ASSERT_EQ(findings.size(), 1u) << Describe(findings);
    EXPECT_EQ(findings[0].kind, FindingKind::Error);
    EXPECT_EQ(findings[0].line, 1u);
    EXPECT_EQ(findings[0].column, 1u);
    EXPECT_NE(findings[0].text.find("UTF-16"), std::string::npos);
}

TEST_F(LintTest, PlacesCountCommentsAndCrLfLineEnds) {
    // Comments before the mistakes, one of them over several lines and one
    // inside a value; every line ends with CR LF.
    std::string skin =
        Replaced(kSkin, "  <Layout>\n", "  <!-- first\n  second -->\n  <!-- x --><Layout>\n");
    skin = Replaced(skin, "<Font Size=\"12\"", "<Font Sise=\"12\"");
    // The comment splits the value, which must be read as #102030 all the same, while the finding
    // points at the # in the file, at 43:45.
    skin = Replaced(skin, "value=\"102030\"", "value=\"#10<!-- c -->2030\"");
    std::string crlf;
    for (const char c : skin) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // Taken from the text with plain LF although the linted file has CR LF: the CR stands at the
    // end of its line, so it moves neither a line nor a column.
    const Place sise = PlaceOf(skin, "Sise");
    const Place colour = PlaceOf(skin, "#10");
    const std::vector<Finding> findings = LintSkinFile(Write(crlf));
    // The findings are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(findings.size(), 2u) << Describe(findings);
    EXPECT_EQ(findings[0].line, sise.line);
    EXPECT_EQ(findings[0].column, sise.column);
    EXPECT_NE(findings[0].text.find("'Sise'; did you mean 'Size'?"), std::string::npos);
    EXPECT_EQ(findings[1].line, colour.line);
    EXPECT_EQ(findings[1].column, colour.column);
    EXPECT_NE(findings[1].text.find("'#102030'"), std::string::npos);
}

// A width and height of 0 make the border cover the window, so the size to compare the 40 x 30
// mask with has to come from elsewhere: from the options when they give it, otherwise from the
// skin.
TEST_F(LintTest, ChecksAMaskOverTheWindowAgainstTheWindowsSize) {
    // The border covers the whole window. Of a window of unknown size the
    // linter knows how far the items at fixed places reach (the volume
    // slider: 64 x 48), or the frame's minimum size when it is larger.
    const std::string skin =
        Replaced(kSkin, "width=\"40\" height=\"30\"", "width=\"0\" height=\"0\"");
    // Serves all the calls below: the minsize element goes in before titlebar, far beneath the
    // border, and so does not move this place.
    const Place at = PlaceOf(skin, "mask\" transparent");
    // Demands one warning at the border's image with the given text. A failed ASSERT leaves the
    // lambda alone, so the later calls still run.
    const auto expectOne = [&](const std::string& text, const LintOptions& options,
                               const char* gist) {
        const std::vector<Finding> findings = LintSkinFile(Write(text), options);
        ASSERT_EQ(findings.size(), 1u) << Describe(findings);
        EXPECT_EQ(findings[0].kind, FindingKind::Warning);
        EXPECT_EQ(findings[0].line, at.line);
        EXPECT_EQ(findings[0].column, at.column);
        EXPECT_NE(findings[0].text.find(gist), std::string::npos) << findings[0].text;
    };
    // The slider sits at 0, 40 and measures 64 x 8, so the items reach 64 x 48. The text says at
    // least, because the real window may be larger.
    expectOne(skin, {}, "mask 'mask' is 40x30 but the border is at least 64x48");
    expectOne(Replaced(skin, "<titlebar", "<minsize width=\"400\" height=\"300\"/>\n<titlebar"), {},
              "mask 'mask' is 40x30 but the border is at least 400x300");
    // With the size given, the border's size is known and the text drops the words at least.
    LintOptions window;
    window.windowWidth = 400;
    window.windowHeight = 300;
    expectOne(skin, window, "mask 'mask' is 40x30 but the border is 400x300");
    // A mask as large as the window it covers is not stretched.
    window.windowWidth = 40;
    // The given size wins over the reach of the items: the slider ends at 64 x 48, outside a 40 x
    // 30 window, and yet the mask fits and nothing is reported.
    window.windowHeight = 30;
    EXPECT_TRUE(LintSkinFile(Write(skin), window).empty());
}

} // namespace
