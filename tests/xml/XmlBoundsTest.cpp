/*
 * Parses skin texts that break off in the middle of a construct and checks that the reader stays
 * inside the buffer. One test walks a table of broken tails, one cuts a sample skin at every
 * possible length, and one reads the same sample whole. The texts sit in ExactText buffers, so a
 * read past the NUL shows up under the sanitizer even where the compared results agree. Comments
 * are stripped from the skin before it is parsed.
 */
#include "XmlNode.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ExactText::Offset turns a null pointer into -1, so the column of end offsets can also expect
// that Parse returned null.
constexpr std::ptrdiff_t kNull = -1;

// Every text ends inside a construct; each must stop at the NUL of its exactly
// sized buffer.
TEST(XmlBounds, StopsAtTheEndOfTheText) {
    struct TailCase {
        const char* label;
        std::string input;
        std::string tree;
        std::ptrdiff_t end;
        int errorCode;
    };
    const std::vector<TailCase> cases = {
        {"unquoted value", "<a b=c", "a[b=c]", kNull, 0},
        {"unclosed quote", "<a b=\"c", "a[b=c]", kNull, 0},
        {"backslash after an unquoted value", "<a b=c\\", "a[b=c]", kNull, 0},
        {"backslash in an unclosed quote", "<a b='c\\", "a[b=c]", kNull, 0},
        {"backslash in text", "<a>x\\", "a\"x\"", 5, 0},
        {"lone lead byte in text", "<a>\xB0", "a\"\xB0\"", 4, 0},
        {"lone lead byte in a value", "<a b=\xB0", "a[b=\xB0]", kNull, 0},
        {"lone lead byte in a tag name", "<a\xB0", "", kNull, 0},
        {"lone lead byte as attribute name", "<a \xB0", "a", 4, 4},
        {"lone lead byte in an end tag", "<a></a\xB0", "a", 5, 2},
        {"space after the tag name", "<a ", "a", 3, 4},
        {"slash at the end", "<a/", "a", 3, 1},
        {"equals sign at the end", "<a b=", "a[b=]", kNull, 0},
        {"lone '<'", "<", "", kNull, 0},
        {"end tag opening", "<a></", "a", 5, 2},
    };
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.label);
        const ParsedText parsed(c.input);
        // A root that received neither name, attributes, text nor children is described by an
        // empty string; the cases that break off inside the tag name expect that.
        EXPECT_EQ(Describe(parsed.root), c.tree);
        EXPECT_EQ(parsed.text.Offset(parsed.end), c.end);
        EXPECT_EQ(parsed.info.errorCode, c.errorCode);
    }
}

const char kSkin[] = "<!-- main window -->\r\n"
                     "<Quorva>\r\n"
                     "  <Bitmap><File src=bmp\\main.bmp Name='\xB8\xDE\xC0\xCE'/></Bitmap>\r\n"
                     "  <Layout>\r\n"
                     "    <Item name=\"ok\" type=button><Position left='-30' top=4 width=20 "
                     "height=10 /><Text>&lt;\xB0\xA1&amp;\\<</Text></Item>\r\n"
                     "    <Item\r\n  name=\"x\"\r\n\ttype='a\\'b'></ITEM>\r\n"
                     "  </Layout>\r\n"
                     "</Quorva>\r\n";

// Every prefix of a skin, as a file cut short would give it: reading stays
// inside the text and the tree stays linked.
TEST(XmlBounds, ParsesEveryPrefixOfASkin) {
    const std::string skin = kSkin;
    for (bool trim : {false, true}) {
        for (std::size_t n = 0; n <= skin.size(); ++n) {
            SCOPED_TRACE("trim " + std::to_string(trim) + ", prefix " + std::to_string(n));
            ExactText text(skin.substr(0, n));
            // The length counts the NUL: a prefix of n bytes fills a buffer of n + 1.
            std::size_t length = n + 1;
            StripComments(text.Data(), length);
            XmlParseInfo info;
            info.trimValues = trim;
            XmlNode root;
            const char* end = root.Parse(text.Data(), info);
            // Removing comments can shorten the text in place, so the limit is measured up to the
            // NUL that is there now and not taken from n.
            const std::ptrdiff_t textLength =
                static_cast<std::ptrdiff_t>(std::string(text.Data()).size());
            // A null end gives -1 and passes, since many prefixes stop before the root is
            // complete; what matters is the upper limit.
            EXPECT_LE(text.Offset(end), textLength);
            if (info.hasError) {
                EXPECT_GE(text.Offset(info.errorPos), 0);
                EXPECT_LE(text.Offset(info.errorPos), textLength);
            }
            EXPECT_EQ(CheckLinks(root), "");
        }
    }
}

TEST(XmlBounds, ReadsTheWholeSampleSkin) {
    ExactText text(kSkin);
    std::size_t length = text.Size() + 1;
    StripComments(text.Data(), length);
    XmlParseInfo info;
    XmlNode root;
    const char* end = root.Parse(text.Data(), info);
    EXPECT_EQ(Describe(root),
              "Quorva\"\\r\\n  \"(Bitmap(File[src=bmpmain.bmp,Name=\xB8\xDE\xC0\xCE]) "
              "Layout\"\\r\\n    \"(Item[name=ok,type=button](Position[left=-30,top=4,width=20,"
              "height=10] Text\"<\xB0\xA1&<\") Item\\r\\n[name=x,\\r\\n\\ttype=a'b]))");
    // The second Item takes the CR LF after its tag name into the name and is closed by ITEM, so
    // code 3 is recorded, yet reading goes on to the end tag of the root.
    EXPECT_EQ(info.errorCode, 3);
    EXPECT_EQ(info.errorText, "'<Item\r\n> ... </ITEM>' is not wel-formed.");
    ASSERT_NE(end, nullptr);
    // Parse returns the position just after the root's end tag, which leaves the last line break
    // of the skin.
    EXPECT_EQ(std::string(end), "\r\n");
}

} // namespace
