/*
 * Checks a tolerant XML reader by parsing short texts and comparing the tree, the place where
 * parsing stopped and the error record with written-out expectations. The table rows go through
 * ExpectParse, which hands the text to ParsedText, and Describe turns the tree into one line that
 * can be compared. Other tests call the node's own methods where they need one error record across
 * two parses, a start inside a tag or recorded source offsets. Pointers are compared as offsets
 * from the start of the buffer, with -1 for null.
 */
#include "XmlNode.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The value that ExactText::Offset gives for a null pointer, so a row can expect null without a
// special case. kAtEnd must differ from it and stay negative, as 0 and above are real offsets.
constexpr std::ptrdiff_t kNull = -1;
constexpr std::ptrdiff_t kAtEnd = -2;

// One row of a table. The three error fields have defaults, so a row that stops after end expects
// a parse without an error. Rows are filled by position, which makes the order of the fields part
// of their meaning.
struct ParseCase {
    const char* label;
    std::string input;
    bool trimValues;
    std::string tree;
    std::ptrdiff_t end;
    int errorCode = 0;
    std::ptrdiff_t errorPos = 0;
    std::string errorText = std::string();
};

// Replaces kAtEnd by the length of the input and passes other values through: for "<Item/>" kAtEnd
// becomes 7, while kNull stays -1.
std::ptrdiff_t Resolve(std::ptrdiff_t offset, const std::string& input) {
    return offset == kAtEnd ? static_cast<std::ptrdiff_t>(input.size()) : offset;
}

// The expectations do not stop the test, so one row can report several differences, each with the
// row's label from SCOPED_TRACE.
void ExpectParse(const ParseCase& c) {
    SCOPED_TRACE(c.label);
    XmlParseInfo options;
    options.trimValues = c.trimValues;
    const ParsedText parsed(c.input, options);
    EXPECT_EQ(Describe(parsed.root), c.tree);
    EXPECT_EQ(parsed.text.Offset(parsed.end), Resolve(c.end, c.input));
    EXPECT_EQ(CheckLinks(parsed.root), "");
    EXPECT_EQ(parsed.root.Parent(), nullptr);
    EXPECT_EQ(parsed.info.errorCode, c.errorCode);
    EXPECT_EQ(parsed.info.hasError, c.errorCode != 0);
    if (c.errorCode != 0) {
        EXPECT_EQ(parsed.text.Offset(parsed.info.errorPos), Resolve(c.errorPos, c.input));
        EXPECT_EQ(parsed.info.errorText, c.errorText);
    } else {
        EXPECT_EQ(parsed.info.errorPos, nullptr);
        EXPECT_EQ(parsed.info.errorText, "");
    }
}

// Inputs that leave no error code, even where strict XML would reject them. The end offset shows
// how far the root reached: in "<a></  a></a>" the start tag takes 3 bytes and the first end tag
// 6, so the parse ends at 9 and the second end tag is left unread.
const std::vector<ParseCase> kWellFormed = {
    {"empty element with attributes", R"(<Item name="a" type="button"/>)", false,
     "Item[name=a,type=button]", kAtEnd},
    {"empty-element tag", "<Item/>", false, "Item", kAtEnd},
    {"start and end tag", "<Item></Item>", false, "Item", kAtEnd},
    {"duplicate attributes kept in order", R"(<a x="1" x="2"/>)", false, "a[x=1,x=2]", kAtEnd},
    {"no space needed between attributes", R"(<a a="1"b='2'/>)", false, "a[a=1,b=2]", kAtEnd},
    {"attribute without value and attribute without name", R"(<a b c=1 =x d = "4"></a>)", false,
     "a[b=,c=1,=x,d=4]", kAtEnd},
    {"backslashes dropped from values", R"(<a b='x\'y' c="p\\q" d=bmp\main.bmp />)", false,
     "a[b=x'y,c=pq,d=bmpmain.bmp]", kAtEnd},
    {"escaped space inside an unquoted value", R"(<a v=x\ y></a>)", false, "a[v=x y]", kAtEnd},
    {"entities decoded in a single pass",
     R"(<a v="&amp;lt;&lt;&quot;&apos;&gt;&ampX&nbsp;&#65;&lt">t&amp;gt;</a>)", false,
     R"(a[v=&lt;<"'>&ampX&nbsp;&#65;&lt]"t&gt;")", kAtEnd},
    {"unquoted value keeps the slash", "<a b=c/><d/></a>", false, "a[b=c/](d)", kAtEnd},
    {"CR LF and spaces make an attribute of their own", "<Item name=\"a\"\r\n  type=\"b\"/>", false,
     "Item[name=a,\\r\\n=,type=b]", kAtEnd},
    {"CR LF and a tab join the next name", "<Item name=\"a\"\r\n\ttype=\"b\"/>", false,
     "Item[name=a,\\r\\n\\ttype=b]", kAtEnd},
    {"first run of text only", "<a>x<b/>y</a>", false, "a\"x\"(b)", kAtEnd},
    {"text after the children", "<a><b/>tail</a>", false, "a\"tail\"(b)", kAtEnd},
    {"untrimmed white text", "<a>\r\n  <b/>\r\n</a>", false, "a\"\\r\\n  \"(b)", kAtEnd},
    {"trimmed white text", "<a>\r\n  <b/>\r\n</a>", true, "a\"\\r\\n\"(b)", kAtEnd},
    {"trimmed values", "<a b=\" x\t\" c=\"  \"> \t </a>", true, "a[b=x,c=]", kAtEnd},
    {"escaped less-than in text", R"(<a>x\<y</a>)", false, "a\"x<y\"", kAtEnd},
    {"end tag with spaces before its name", "<a></  a></a>", false, "a", 9},
    {"end tag followed by a space", "<r><a></a >x</r>", false, "r\">x\"(a)", kAtEnd},
    {"element left open at the end", "<a><b>text", false, "a(b\"text\")", kAtEnd},
    {"text around the root ignored", "junk<a/>trailing", false, "a", 8},
    {"no element", "just text", false, "", kNull},
    {"tag name without delimiter", "<abc", false, "", kNull},
    {"end tag instead of an element", "</x><a/>", false, "", 0},
    {"double-byte names and text", "<\xB0\xA1 \xB3\xAA=\"\xB4\xD9\">\xB6\xF3</\xB0\xA1>", false,
     "\xB0\xA1[\xB3\xAA=\xB4\xD9]\"\xB6\xF3\"", kAtEnd},
    {"a lead byte takes the following space into the name", "<a\xB0 b=\"1\"/>", false,
     "a\xB0 b=\"1\"", kAtEnd},
    {"a lead byte hides the following '<'", "\xB0<a/><b/>", false, "b", kAtEnd},
};

// Inputs that set an error and still yield a tree. In "<r><a></b><c / ></r>" the two start tags
// take 6 bytes and "</b>" takes 4, which gives the position 10; the later fault in <c> does not
// replace it.
const std::vector<ParseCase> kFaulty = {
    {"end tag differs in case", "<a></A>", false, "a", kAtEnd, 3, kAtEnd,
     "'<a> ... </A>' is not wel-formed."},
    {"slash not followed by '>'", "<a / ><b/></a>", false, "a", 4, 1, 4, "Element must be closed."},
    {"only the first error is kept", "<r><a></b><c / ></r>", false, "r\" >\"(a c)", kAtEnd, 3, 10,
     "'<a> ... </b>' is not wel-formed."},
    {"declaration read as an element", "<?xml version='1.0'?><Quorva/>", false,
     "?xml[version=1.0]\">\"(Quorva)", kAtEnd, 4, 19, "<?xml> attribute has error "},
    {"element without a name is dropped with its children", "<r>< a><b/></a></r>", false, "r",
     kAtEnd, 4, 5, "<> attribute has error "},
    {"end tag name without delimiter", "<r><a></a", false, "r\"a\"(a)", kAtEnd, 2, 8,
     "it must be closed with </a>"},
};

TEST(XmlParse, ReadsTheDialect) {
    for (const ParseCase& c : kWellFormed)
        ExpectParse(c);
}

TEST(XmlParse, RecordsErrorsAndGoesOn) {
    for (const ParseCase& c : kFaulty)
        ExpectParse(c);
}

TEST(XmlParse, KeepsAnEarlierErrorOfTheSameInfo) {
    XmlParseInfo info;
    // errorPos points into this buffer, so first has to outlive the second parse and the
    // comparison at the end. Its text is 7 bytes long and the mismatch is recorded just past
    // "</b>", at offset 7.
    ExactText first("<a></b>");
    XmlNode firstRoot;
    firstRoot.Parse(first.Data(), info);
    ExactText second("<a / >");
    XmlNode secondRoot;
    secondRoot.Parse(second.Data(), info);
    EXPECT_EQ(info.errorCode, 3);
    EXPECT_EQ(info.errorPos, first.Data() + 7);
}

TEST(XmlParse, EntityOptions) {
    const std::string input = R"(<a v="&lt;&star;">&amp;</a>)";
    // A row gives the character, the text that stands for it and the length of that text, here 6
    // for "&star;". With this table "&lt;" is unknown and stays as it is.
    const XmlEntityTable stars = {{'*', "&star;", 6}};
    struct Options {
        const char* label;
        bool decode;
        const XmlEntityTable* entities;
        std::string tree;
    };
    const std::vector<Options> cases = {
        {"default table", true, &g_xmlEntities, "a[v=<&star;]\"&\""},
        {"decoding off", false, &g_xmlEntities, "a[v=&lt;&star;]\"&amp;\""},
        {"no table", true, nullptr, "a[v=&lt;&star;]\"&amp;\""},
        {"own table", true, &stars, "a[v=&lt;*]\"&amp;\""},
    };
    for (const Options& c : cases) {
        SCOPED_TRACE(c.label);
        XmlParseInfo options;
        options.decodeEntities = c.decode;
        options.entities = c.entities;
        EXPECT_EQ(Describe(ParsedText(input, options).root), c.tree);
    }
}

TEST(XmlParse, AttributesStopAtTheEndOfTheStartTag) {
    struct AttrCase {
        const char* label;
        std::string input;
        std::ptrdiff_t end;
        std::string tree;
        int errorCode;
    };
    // The text starts at the blank after a tag name. In the first row the blank, a="1" and the
    // next blank fill offsets 0 to 6, so the result 7 points at '>' itself, which is left for the
    // caller.
    const std::vector<AttrCase> cases = {
        {"closing '>'", R"( a="1" >rest)", 7, "[a=1]", 0},
        {"closing '/'", " a=1 /", 5, "[a=1]", 0},
        {"name without ' ' or '='", R"( a="1" b>)", 7, "[a=1]", 4},
        {"end of text", R"( a="1")", kNull, "[a=1]", 0},
    };
    for (const AttrCase& c : cases) {
        SCOPED_TRACE(c.label);
        ExactText text(c.input);
        XmlParseInfo info;
        XmlNode node;
        EXPECT_EQ(text.Offset(node.ParseAttributes(text.Data(), info)), c.end);
        EXPECT_EQ(Describe(node), c.tree);
        EXPECT_EQ(info.errorCode, c.errorCode);
    }
    XmlParseInfo info;
    XmlNode node;
    EXPECT_EQ(node.ParseAttributes(nullptr, info), nullptr);
}

// Offsets of elements, attributes and every error, for tools that point at
// the place in the text; a parse without textBegin records none.
TEST(XmlParse, RecordsPlacesWhenAsked) {
    // The pieces start at 0 for <a>, 13 for <b/>, 17 for <c>, 20 for </d>, 24 for <e  z> and 30
    // for </a>; the text is 34 bytes long. The three errors are therefore expected at 24, 28 and
    // 34.
    const std::string input = "<a x=\"1\" y=2><b/><c></d><e  z></a>";
    ExactText text(input);
    std::vector<XmlError> errors;
    XmlParseInfo info;
    info.textBegin = text.Data();
    info.errors = &errors;
    XmlNode root;
    root.Parse(text.Data(), info);
    ASSERT_EQ(root.AttrCount(), 2u);
    EXPECT_EQ(root.StartOffset(), 0u);
    EXPECT_EQ(root.Attr(0).NameOffset(), input.find("x="));
    EXPECT_EQ(root.Attr(0).ValueOffset(), input.find('1'));
    EXPECT_EQ(root.Attr(1).ValueOffset(), input.find('2'));
    ASSERT_EQ(root.ChildCount(), 3u);
    EXPECT_EQ(root.Child(0).StartOffset(), input.find("<b"));
    EXPECT_EQ(root.Child(0).EndOffset(), input.find("<c"));
    EXPECT_EQ(root.Child(1).EndOffset(), input.find("<e"));
    // "</a>" closes <e>, after the error in its attributes; <a> is left open.
    EXPECT_EQ(root.Child(2).EndOffset(), input.size());
    EXPECT_EQ(root.EndOffset(), kXmlNoOffset);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].code, 3);
    EXPECT_EQ(errors[0].offset, input.find("<e"));
    EXPECT_EQ(errors[1].code, 4);
    EXPECT_EQ(errors[1].offset, input.find("z>"));
    EXPECT_EQ(errors[2].code, 3);
    EXPECT_EQ(errors[2].offset, input.size());
    EXPECT_EQ(info.errorCode, 3);
    EXPECT_EQ(info.errorPos, text.Data() + errors[0].offset);

    const ParsedText plain(input);
    EXPECT_EQ(plain.root.StartOffset(), kXmlNoOffset);
    EXPECT_EQ(plain.root.Attr(0).NameOffset(), kXmlNoOffset);
}

TEST(XmlParse, ProcessWideDefaults) {
    EXPECT_FALSE(g_xmlParseInfo.trimValues);
    EXPECT_TRUE(g_xmlParseInfo.decodeEntities);
    EXPECT_EQ(g_xmlParseInfo.entities, &g_xmlEntities);
    EXPECT_FALSE(g_xmlParseInfo.hasError);
    EXPECT_EQ(g_xmlParseInfo.errorPos, nullptr);
    EXPECT_EQ(g_xmlParseInfo.errorCode, 0);
    EXPECT_EQ(g_xmlParseInfo.errorText, "");

    // One string pins the characters, texts, lengths and order of the default table at once; the
    // row for '&' contributes "&", "&amp;" and 5.
    std::string rows;
    for (const XmlEntity& entity : g_xmlEntities)
        rows += std::string(1, entity.character) + entity.text + std::to_string(entity.length);
    EXPECT_EQ(rows, "&&amp;5\"&quot;6'&apos;6<&lt;4>&gt;4");
}

} // namespace
