#include "ByteBuffer.h"
#include "Skin.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ByteBuffer, GrowsInStepsOf1024AndKeepsItsBytes) {
    CByteBuffer buffer;
    EXPECT_EQ(1024u, buffer.Capacity());
    const std::string first(1000, 'a');
    buffer.Append(first.data(), first.size());
    EXPECT_EQ(1024u, buffer.Capacity());
    const std::string second(2100, 'b');
    buffer.Append(second.data(), second.size());
    EXPECT_EQ(3100u, buffer.Length());
    EXPECT_EQ(4096u, buffer.Capacity());
    EXPECT_EQ(first + second, std::string(buffer.Data(), buffer.Length()));
}

TEST(ByteBuffer, WriteInsideKeepsTheLongerLength) {
    CByteBuffer buffer;
    buffer.Append("abcdef", 6);
    buffer.Write(2, "XY", 2);
    EXPECT_EQ("abXYef", std::string(buffer.Data(), buffer.Length()));
    buffer.Write(5, "123", 3);
    EXPECT_EQ("abXYe123", std::string(buffer.Data(), buffer.Length()));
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

TEST(ReadSkinFile, FailsForAFileThatCannotBeOpened) {
    test::TempDir dir;
    CByteBuffer buffer;
    EXPECT_FALSE(ReadSkinFile((dir / "none.xml").c_str(), buffer));
    EXPECT_FALSE(ReadSkinFile(dir.Path().c_str(), buffer));
}

} // namespace
