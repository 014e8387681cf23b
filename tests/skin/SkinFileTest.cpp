// Reading a skin file into its buffer, and the folder of a skin path.
#include "AllocationLog.h"
#include "ErrorDetail.h"
#include "File.h"
#include "Skin.h"
#include "SkinFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A file that opens but whose every read fails: the memory file of a process
// (drive Z: is the root of the Unix file system under Wine), read from offset
// 0, where no process has memory mapped.
constexpr char kUnreadableFile[] = "Z:\\proc\\self\\mem";

TEST(SkinFolderOf, CutsAtTheLastBackslashThenTheLastSlash) {
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"skins\\blue/skin.xml", "skins"},
        {"skins/blue/skin.xml", "skins/blue"},
        {"a\\b\\c.xml", "a\\b"},
        {"skin.xml", "skin.xml"},
        {"D:\\skin.xml", "D:"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.folder, SkinFolderOf(c.path)) << c.path;
}

TEST(ReadSkinFile, AppendsOneNulAfterTheFileBytes) {
    test::TempDir dir;
    struct Case {
        std::size_t size;
        std::size_t capacity;
    };
    // A file of exactly 1024 bytes fills the first block; its NUL needs a second.
    for (const Case c : {Case{0, 1024}, Case{1023, 1024}, Case{1024, 2048}, Case{5000, 5120}}) {
        std::string bytes(c.size, 'x');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        const std::string path = dir.Write("f" + std::to_string(c.size), bytes);
        CByteBuffer buffer;
        ASSERT_TRUE(ReadSkinFile(path.c_str(), buffer));
        EXPECT_EQ(c.size + 1, buffer.Length());
        EXPECT_EQ(c.capacity, buffer.Capacity()) << c.size;
        EXPECT_EQ(bytes, std::string(buffer.Data(), c.size));
        EXPECT_EQ('\0', buffer.Data()[c.size]);
    }
}

TEST(ReadSkinFile, AllocatesTheTextOnce) {
    test::TempDir dir;
    const std::string path = dir.Write("big.xml", std::string(200 * 1024, 'x'));
    CByteBuffer buffer;
    StartAllocationLog();
    const bool read = ReadSkinFile(path.c_str(), buffer);
    const std::vector<AllocationEvent> events = StopAllocationLog();
    ASSERT_TRUE(read);
    // The block for the text and its NUL, then the release of the first block.
    ASSERT_EQ(2u, events.size());
    EXPECT_FALSE(events[0].released);
    EXPECT_TRUE(events[1].released);
    EXPECT_EQ(201u * 1024, buffer.Capacity());
    EXPECT_EQ(200u * 1024 + 1, buffer.Length());
}

TEST(ReadSkinFile, FailsForAFileThatCannotBeOpened) {
    test::TempDir dir;
    CByteBuffer buffer;
    EXPECT_FALSE(ReadSkinFile((dir / "none.xml").c_str(), buffer));
    EXPECT_FALSE(ReadSkinFile(dir.Path().c_str(), buffer));
}

TEST(ReadSkinFile, FailsWhenAReadFails) {
    qv::ReadOnlyFile file;
    ASSERT_TRUE(file.Open(kUnreadableFile));
    char byte;
    std::size_t read = 1;
    EXPECT_FALSE(file.Read(&byte, 1, read));
    EXPECT_EQ(0u, read);
    file.Close();

    CByteBuffer buffer;
    EXPECT_FALSE(ReadSkinFile(kUnreadableFile, buffer));
}

TEST(ReadSkinFile, AReadErrorFailsTheLoadAsAFileThatCannotBeOpened) {
    test::TempDir dir;
    test::HostWindow host(60, 40);
    test::WriteBmp(dir / "probe.bmp", 4, 4, [](int, int) { return RGB(1, 2, 3); });
    const std::string path = dir.Write(
        "skin.xml", "<Quorva><Bitmap><File src=\"probe.bmp\"><Image Name=\"probe\"/></File>"
                    "</Bitmap><Layout><Item name=\"a\"/></Layout></Quorva>");
    CSkin skin;
    ASSERT_EQ(1, skin.Create(host.Handle(), path.c_str()));
    ASSERT_NE(nullptr, skin.Bitmaps().Lookup("probe"));
    ASSERT_EQ(1, skin.Items().GetCount());

    EXPECT_EQ(0, skin.Load(kUnreadableFile));
    EXPECT_EQ(test::Ansi("스킨 파일 '") + kUnreadableFile + test::Ansi("'를 열 수 없습니다."),
              g_strErrorDetail);
    EXPECT_EQ(nullptr, skin.Bitmaps().Lookup("probe"));
    EXPECT_EQ(0, skin.Items().GetCount());
    skin.Destroy();
}

} // namespace
