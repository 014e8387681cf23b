/*
 * Checks how a byte buffer grows in fixed steps, keeps its contents while doing so, and tracks its
 * length when writes overlap or pass the existing bytes.
 */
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
    // 3100 bytes are needed; two steps above 1024 give only 3072, so a third brings the capacity
    // to 4096.
    buffer.Append(second.data(), second.size());
    EXPECT_EQ(3100u, buffer.Length());
    EXPECT_EQ(4096u, buffer.Capacity());
    EXPECT_EQ(first + second, std::string(buffer.Data(), buffer.Length()));
}

TEST(ByteBuffer, ReserveRoundsUpToTheStepAndLaterWritesStayInTheBlock) {
    struct Case {
        std::size_t initial;
        std::size_t needed;
        std::size_t capacity;
    };
    // Steps count from the capacity the buffer has, as growing does.
    const Case cases[] = {{1024, 1000, 1024}, {1024, 1024, 1024}, {1024, 1025, 2048},
                          {1024, 5001, 5120}, {100, 101, 1124},   {100, 2148, 2148}};
    for (const Case& c : cases) {
        CByteBuffer buffer(c.initial);
        buffer.Append("abc", 3);
        buffer.Reserve(c.needed);
        EXPECT_EQ(c.capacity, buffer.Capacity()) << c.initial << " " << c.needed;
        EXPECT_EQ("abc", std::string(buffer.Data(), buffer.Length()));
        const char* block = buffer.Data();
        // Fills the buffer to exactly the reserved size, so an unchanged pointer proves that no
        // reallocation took place. The subtraction is unsigned, so needed must be at least 3.
        const std::string rest(c.needed - 3, 'r');
        buffer.Append(rest.data(), rest.size());
        EXPECT_EQ(block, buffer.Data()) << c.initial << " " << c.needed;
    }
}

// The first write ends at 4, inside the six bytes; the second ends at 8 and extends the length.
TEST(ByteBuffer, WriteInsideKeepsTheLongerLength) {
    CByteBuffer buffer;
    buffer.Append("abcdef", 6);
    buffer.Write(2, "XY", 2);
    EXPECT_EQ("abXYef", std::string(buffer.Data(), buffer.Length()));
    buffer.Write(5, "123", 3);
    EXPECT_EQ("abXYe123", std::string(buffer.Data(), buffer.Length()));
}

} // namespace
