// quorva-lint built for Windows: the sample skin passes, and a skin with
// Korean text in code page 949 gets its findings with that text in UTF-8 in
// the JSON, in the ANSI code page in the lines.
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kLint = WindowsPath(QUORVA_LINT_EXE);

TEST(LintProgram, PassesTheSampleSkin) {
    ChildProcess lint(kLint + " skin.xml", WindowsPath(QUORVA_SAMPLE_DIR));
    EXPECT_EQ(lint.Wait(60000), 0) << lint.Output();
    EXPECT_EQ(lint.Output().find("error"), std::string::npos) << lint.Output();
}

TEST(LintProgram, WritesKoreanTextInEachOutputsEncoding) {
    test::TempDir dir;
    // "단추" (button) as a type, in code page 949.
    const std::string type = test::Ansi("\xEB\x8B\xA8\xEC\xB6\x94");
    dir.Write("skin.xml", "<Quorva>\n  <Layout>\n    <Item name=\"a\" type=\"" + type +
                              "\"/>\n  </Layout>\n</Quorva>\n");
    ChildProcess json(kLint + " --json skin.xml", dir.Path());
    EXPECT_EQ(json.Wait(60000), 1);
    EXPECT_NE(json.Output().find("\"line\": 3, \"column\": 26, \"kind\": \"error\", \"text\": "
                                 "\"unknown item type '\xEB\x8B\xA8\xEC\xB6\x94'"),
              std::string::npos)
        << json.Output();
    ChildProcess lines(kLint + " skin.xml", dir.Path());
    EXPECT_EQ(lines.Wait(60000), 1);
    EXPECT_NE(lines.Output().find("skin.xml:3:26: error: unknown item type '" + type + "'"),
              std::string::npos)
        << lines.Output();
}

} // namespace
