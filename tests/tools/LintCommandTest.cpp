// quorva-lint as a program: its exit codes, its JSON read back by a JSON
// reader, and every skin of the repository linted without an error.
#include "SkinLint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The exit code stays -1 when the program could not be started or did not exit normally, so it
// matches none of the codes 0, 1 and 2 that the tests expect.
struct LintRun {
    int exitCode;
    std::string out;
};

LintRun RunLint(const std::string& arguments) {
    // The shell splits this line, so a path in the arguments must hold no spaces. Standard error
    // is dropped: out is standard output alone.
    const std::string command = std::string(QUORVA_LINT_EXE) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    LintRun run{-1, {}};
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A reader of the JSON that the linter writes: an array of flat objects with
// string and integer members. Fails the test on anything else.
class JsonReader {
  public:
    explicit JsonReader(const std::string& text) : m_text(text) {}

    std::vector<std::map<std::string, std::string>> ReadArray() {
        std::vector<std::map<std::string, std::string>> objects;
        Expect('[');
        // The empty array is handled apart because the loop below demands at least one object.
        if (Peek() == ']') {
            ++m_at;
            return objects;
        }
        do {
            objects.push_back(ReadObject());
        } while (Accept(','));
        Expect(']');
        SkipSpace();
        EXPECT_EQ(m_at, m_text.size()) << "text after the array";
        return objects;
    }

  private:
    // Reads an object of at least one member. Numbers are kept as their digits, so the tests
    // compare them with std::to_string of the expected value.
    std::map<std::string, std::string> ReadObject() {
        std::map<std::string, std::string> members;
        Expect('{');
        do {
            const std::string name = ReadString();
            Expect(':');
            members[name] = Peek() == '"' ? ReadString() : ReadNumber();
        } while (Accept(','));
        Expect('}');
        return members;
    }

    std::string ReadString() {
        Expect('"');
        std::string out;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            char c = m_text[m_at++];
            if (c == '\\' && m_at < m_text.size()) {
                const char e = m_text[m_at++];
                if (e == 'u') {
                    const unsigned code = std::stoul(m_text.substr(m_at, 4), nullptr, 16);
                    m_at += 4;
                    EXPECT_LT(code, 0x80u);
                    c = static_cast<char>(code);
                } else {
                    // Apart from n and t an escaped character stands for itself, as the quote and
                    // the backslash do.
                    c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
                }
            } else {
                EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "control byte in a string";
            }
            out += c;
        }
        Expect('"');
        return out;
    }

    std::string ReadNumber() {
        SkipSpace();
        const std::size_t start = m_at;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
        EXPECT_GT(m_at, start) << "a number at " << start;
        return m_text.substr(start, m_at - start);
    }

    void SkipSpace() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }
    // The next character after white space, not consumed; at the end a zero byte, which equals
    // none of the characters asked for.
    char Peek() {
        SkipSpace();
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }
    bool Accept(char c) {
        if (Peek() != c)
            return false;
        ++m_at;
        return true;
    }
    // A mismatch fails the test but neither moves on nor stops the reading, so one error in the
    // text can bring further failures after it.
    void Expect(char c) { EXPECT_TRUE(Accept(c)) << "expected '" << c << "' at " << m_at; }

    // A reference, not a copy: the text must outlive the reader.
    const std::string& m_text;
    std::size_t m_at = 0;
};

class LintCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("quorva-lint-cmd-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string Write(const char* name, const std::string& text) {
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path m_folder;
};

TEST_F(LintCommandTest, JsonHoldsTheFindingsOfEveryFile) {
    // The finding is due at 3:26: four spaces, then <Item name="a" type=" fills columns 5 to 25,
    // and buton starts at 26. The tooltip holds backslashes and quotes, which JSON has to escape
    // wherever a text repeats them.
    const std::string first =
        Write("first.xml", "<Quorva>\n  <Layout>\n    <Item name=\"a\" type=\"buton\" "
                           "tooltip=\"say \\\"hi\\\"\"/>\n  </Layout>\n</Quorva>\n");
    const std::string second = Write("second.xml", "<Quorva>\n  <Layout3/>\n  <Bitmap>\n"
                                                   "    <File src=\"none.bmp\"/>\n  </Bitmap>\n"
                                                   "</Quorva>\n");
    const LintRun run = RunLint("--json " + first + " " + second);
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::map<std::string, std::string>> objects = JsonReader(run.out).ReadArray();
    // The expected list comes from the linter called directly, file by file in the order of the
    // arguments, so the program must keep that order too.
    std::vector<Finding> expected = LintSkinFile(first);
    const std::vector<Finding> more = LintSkinFile(second);
    expected.insert(expected.end(), more.begin(), more.end());
    ASSERT_EQ(objects.size(), expected.size()) << run.out;
    // Two empty lists would also agree; this shows that there was something to compare.
    ASSERT_GE(expected.size(), 3u);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(objects[i].at("file"), expected[i].file);
        EXPECT_EQ(objects[i].at("line"), std::to_string(expected[i].line));
        EXPECT_EQ(objects[i].at("column"), std::to_string(expected[i].column));
        EXPECT_EQ(objects[i].at("kind"), KindName(expected[i].kind));
        EXPECT_EQ(objects[i].at("text"), expected[i].text);
    }
    EXPECT_EQ(objects[0].at("line"), "3");
    EXPECT_EQ(objects[0].at("column"), "26");
    EXPECT_EQ(objects[0].at("kind"), "error");
}

TEST_F(LintCommandTest, PrintsCompilerStyleLinesAndExitsBySeverity) {
    const std::string warned =
        Write("warned.xml", "<Quorva>\n  <Layout>\n    <Item name=\"a\">stray</Item>\n"
                            "  </Layout>\n</Quorva>\n");
    const LintRun run = RunLint(warned);
    EXPECT_EQ(run.exitCode, 0);
    // The text starts at column 20, right after <Item name="a"> in columns 5 to 19. A warning
    // alone leaves the exit code at 0.
    EXPECT_EQ(run.out,
              warned + ":3:20: warning: text 'stray' is not part of any value: nothing reads it\n");
    EXPECT_EQ(RunLint(Write("clean.xml", "<Quorva/>")).exitCode, 0);
    EXPECT_EQ(RunLint(Write("bad.xml", "<Skin/>")).exitCode, 1);
    // Code 2 stands for a wrong call, here no file and an unknown option, apart from 1 for a skin
    // with errors.
    EXPECT_EQ(RunLint("").exitCode, 2);
    EXPECT_EQ(RunLint("--frobnicate x.xml").exitCode, 2);
}

TEST(RepositorySkins, LintWithoutErrors) {
    std::vector<fs::path> skins;
    for (const char* folder : {"samples", "docs/examples"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(QUORVA_SOURCE_DIR) / folder)) {
            if (entry.path().extension() == ".xml")
                skins.push_back(entry.path());
        }
    }
    // A floor on the count, so that an emptied or moved folder cannot let the test pass with
    // nothing linted.
    EXPECT_GE(skins.size(), 11u);
    for (const fs::path& skin : skins) {
        SCOPED_TRACE(skin.string());
        const std::vector<Finding> findings = LintSkinFile(skin.string());
        // Warnings and notes are allowed here; errors are not.
        EXPECT_FALSE(HasErrors(findings)) << FormatFindings(findings);
    }
}

} // namespace
