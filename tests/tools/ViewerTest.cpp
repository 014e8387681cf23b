// The viewer as a live preview: a change of the skin file reloads it and
// prints the linter's findings, and a failed load shows its text over the
// window.
#include "ChildProcess.h"
#include "TestSupport.h"
#include "WicImage.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string kSample = WindowsPath(QUORVA_SAMPLE_DIR);

std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The line and column of the first byte of marker in text.
std::string PlaceOf(const std::string& text, const std::string& marker) {
    // The marker must occur in the text: the loop below reads each byte before this position, and
    // npos would take it past the end.
    const std::size_t at = text.find(marker);
    const std::size_t lineStart = text.rfind('\n', at);
    std::size_t line = 1;
    for (std::size_t i = 0; i < at; ++i)
        line += text[i] == '\n';
    // Columns count from 1. For "c" in "a\nbc" the marker is at 3 and the newline at 1, so the
    // place is 2:2; on the first line there is no newline to subtract and the offset itself plus
    // one is the column.
    const std::size_t column = lineStart == std::string::npos ? at + 1 : at - lineStart;
    return std::to_string(line) + ":" + std::to_string(column);
}

class ViewerTest : public testing::Test {
  protected:
    test::ComApartment m_com;
    test::TempDir m_dir;
};

TEST_F(ViewerTest, ReloadsWhenTheSkinFileChanges) {
    // Every file of the sample's folder: the skin and all it names.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((kSample + "\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        // The folder entries "." and ".." come up here too. The continue goes on to the loop's
        // condition, so the search still advances.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const std::string file = found.cFileName;
        EXPECT_TRUE(CopyFileA((kSample + "\\" + file).c_str(), (m_dir / file).c_str(), FALSE))
            << file;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The skin is named relative to the temporary folder, so the edit below touches the copy and
    // leaves the sample as it is.
    ChildProcess viewer(WindowsPath(QUORVA_VIEWER_EXE) + " skin.xml --quit-after-reload",
                        m_dir.Path());
    ASSERT_TRUE(viewer.Started());
    // The first load must be over before the file is edited; otherwise that load could already
    // read the edited text and no change would follow to be noticed.
    ASSERT_TRUE(viewer.ReadUntil("skin loaded: skin.xml", 60000)) << viewer.Output();
    EXPECT_NE(viewer.Output().find("lint: 0 errors"), std::string::npos) << viewer.Output();

    std::string skin = ReadFileText(m_dir / "skin.xml");
    const std::string from = "<Item name=\"art\">";
    ASSERT_NE(skin.find(from), std::string::npos);
    // The misspelt attribute is the one thing that differs from the skin that has just been linted
    // with 0 errors, so exactly one error is expected after the reload.
    skin.replace(skin.find(from), from.size(), "<Item name=\"art\" tooltp=\"Album art\">");
    m_dir.Write("skin.xml", skin);

    EXPECT_EQ(viewer.Wait(60000), 0) << viewer.Output();
    const std::string& out = viewer.Output();
    // The searches below start at this position, so lines printed by the first load cannot satisfy
    // them.
    const std::size_t changed = out.find("a file of the skin changed\n");
    ASSERT_NE(changed, std::string::npos) << out;
    // The place is worked out from the edited text, so the test holds wherever the sample keeps
    // this item.
    const std::string finding = "skin.xml:" + PlaceOf(skin, "tooltp") +
                                ": error: a bitmap item does not read the attribute 'tooltp'; "
                                "did you mean 'tooltip'?\n";
    EXPECT_NE(out.find(finding, changed), std::string::npos) << out;
    EXPECT_NE(out.find("lint: 1 errors", changed), std::string::npos) << out;
    EXPECT_NE(out.find("reloaded skin.xml\n", changed), std::string::npos) << out;
}

TEST_F(ViewerTest, ShowsAFailedLoadsTextOverTheWindow) {
    m_dir.Write("skin.xml", "<?xml version=\"1.0\"?>\n<Quorva>\n</Quorva>\n");
    const std::string shot = m_dir / "failed.png";
    ChildProcess viewer(WindowsPath(QUORVA_VIEWER_EXE) + " skin.xml --screenshot \"" + shot + "\"",
                        m_dir.Path());
    ASSERT_TRUE(viewer.Started());
    EXPECT_EQ(viewer.Wait(60000), 1) << viewer.Output();
    EXPECT_NE(viewer.Output().find("skin.xml:1:1: error: the XML declaration is read as the root"),
              std::string::npos)
        << viewer.Output();
    EXPECT_NE(viewer.Output().find("skin failed to load"), std::string::npos) << viewer.Output();

    DecodedImage picture;
    ASSERT_TRUE(ReadImage(shot, picture));
    // Not black: the failure's background, with light text in its first lines.
    EXPECT_EQ(picture.Rgb(picture.width - 2, picture.height - 2), 0x281010u);
    // A pixel counts as light when its red is above 0xC0. The background's red is 0x28, so only
    // something drawn over it can raise the count.
    int light = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < picture.width; ++x)
            light += (picture.Rgb(x, y) >> 16) > 0xC0;
    }
    EXPECT_GT(light, 50);
}

} // namespace
