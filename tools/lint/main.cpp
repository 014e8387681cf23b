// quorva-lint: says what the skin library makes of skin files, with the place
// in the file, in the style of a compiler's messages.
#include "SchemaTables.h"
#include "SkinLint.h"

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Arguments are read left to right into one set of options and a list of names, so --size holds
// for the whole list wherever it stands, while --tables and --help print and end the run where
// they are met. The findings are gathered in command-line order and formatted once, so that --json
// gives a single array for the run. The exit code comes from the same gathered list.
constexpr char kUsage[] =
    "usage: quorva-lint [--json] [--size WxH] skin.xml...\n"
    "       quorva-lint --tables\n"
    "\n"
    "  --json       print the findings as a JSON array of objects with file, line,\n"
    "               column, kind (error, warning or note) and text\n"
    "  --size WxH   the window's client size, to check what is relative to it\n"
    "  --tables     print the item-type tables of the skin format guide\n"
    "\n"
    "Prints one line per finding, file:line:column: kind: text; exits with 1 when\n"
    "there is an error, 2 for a wrong command line.\n";

#ifdef _WIN32
// Goes through UTF-16, since Windows converts only between a code page and UTF-16. Each direction
// takes two calls, one without a buffer to learn the length and one to fill it. Lengths are passed
// explicitly, so no terminator ends up in the result; for an empty string the calls return 0 and
// the result is empty.
std::string Utf8FromAnsi(const std::string& ansi) {
    const int wide =
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), w.data(), wide);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}
#endif

} // namespace

int main(int argc, char** argv) {
    bool json = false;
    LintOptions options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--tables") {
            std::fputs(FormatSchemaTables().c_str(), stdout);
            return 0;
        } else if (arg == "--size" && i + 1 < argc) {
            // Catches what follows the height: 400x300 fills two fields and passes, 400x300px
            // fills three and is refused, 400 fills only one.
            char rest = 0;
            if (std::sscanf(argv[++i], "%dx%d%c", &options.windowWidth, &options.windowHeight,
                            &rest) != 2 ||
                options.windowWidth <= 0 || options.windowHeight <= 0) {
                std::fprintf(stderr, "quorva-lint: --size takes a size such as 400x300\n");
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "quorva-lint: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<Finding> findings;
    for (const std::string& file : files) {
        const std::vector<Finding> found = LintSkinFile(file, options);
        findings.insert(findings.end(), found.begin(), found.end());
    }
#ifdef _WIN32
    // Skin files are in the ANSI code page; JSON is UTF-8.
    if (json) {
        // Done before formatting; the plain output keeps the code page it came in.
        for (Finding& f : findings) {
            f.file = Utf8FromAnsi(f.file);
            f.text = Utf8FromAnsi(f.text);
        }
    }
#endif
    const std::string out = json ? FormatFindingsJson(findings) : FormatFindings(findings);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return HasErrors(findings) ? 1 : 0;
}
