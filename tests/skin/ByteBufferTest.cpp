#include "ByteBuffer.h"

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

} // namespace
