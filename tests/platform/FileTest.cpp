// Whether a file exists, answered as a file search answers it.
#include "File.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Supplies the expected answers. FindFirstFileA expands wildcards in the last component, so
// "*.bmp" is found once one match exists, and it rejects a path that ends in a backslash, even
// that of an existing folder.
bool SearchFinds(const std::string& path) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    // Only a successful search yields a handle to close.
    FindClose(find);
    return true;
}

TEST(FileExists, AnswersAsAFileSearchDoes) {
    test::TempDir dir;
    dir.Write("skin.bmp", "BM");
    dir.MakeDir("folder");
    const std::string root = dir.Path();
    const std::vector<std::string> paths = {
        root + "\\skin.bmp",
        root + "\\SKIN.BMP",
        root + "\\missing.bmp",
        root + "\\folder",
        root + "\\folder\\",
        root + "\\skin.bmp\\",
        root + "\\*.bmp",
        root + "\\*.png",
        root + "\\sk?n.bmp",
        root + "\\folder\\.",
        root + "\\folder\\..",
        root + "\\folder\\skin.bmp",
        root + "/skin.bmp",
        root + "\\skin.bmp.",
        "NUL",
        "",
        root + "\\missing\\skin.bmp",
    };
    for (const std::string& path : paths)
        EXPECT_EQ(SearchFinds(path), qv::FileExists(path.c_str())) << path;
    // A drive root ends in a backslash, so a search for it fails although it exists. It is
    // therefore checked apart from the loop.
    EXPECT_TRUE(qv::FileExists("C:\\"));
}

} // namespace
