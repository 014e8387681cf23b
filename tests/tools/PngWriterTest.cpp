/*
 * Writes images with WritePng to a file in the temp folder and decodes them with a small reader
 * built only from the PNG, zlib and deflate rules. WriteAndDecode carries the path: the file is
 * split into chunks, the IDAT data is joined into one zlib stream, and its stored blocks yield the
 * raw scanlines that the tests compare with expected bytes. EXPECT failures do not stop a
 * function, so length checks are repeated as plain conditions where going on would read out of
 * bounds.
 */
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Length and CRC are checked while the file is split and not kept here.
struct Chunk {
    std::string type;
    Bytes data;
};

// Deliberately the slow bit-by-bit form, independent of the writer's table.
std::uint32_t BitwiseCrc32(const Bytes& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Both sums stay below 65521, so each fits its 16-bit half. The single byte 0x01 gives a = 2 and b
// = 2, hence 0x00020002; empty input gives 1.
std::uint32_t SimpleAdler32(const Bytes& bytes) {
    std::uint64_t a = 1;
    std::uint64_t b = 0;
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return static_cast<std::uint32_t>((b << 16) | a);
}

// PNG numbers and the Adler-32 trailer are big-endian. at() throws when the four bytes are not all
// there.
std::uint32_t Be32(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes.at(at)) << 24 |
           static_cast<std::uint32_t>(bytes.at(at + 1)) << 16 |
           static_cast<std::uint32_t>(bytes.at(at + 2)) << 8 | bytes.at(at + 3);
}

class PngWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the file name, so tests of this fixture do not overwrite each
        // other's output.
        m_path = (std::filesystem::temp_directory_path() /
                  (std::string("quorva_png_") + info->name() + ".png"))
                     .string();
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    Bytes ReadFile() const {
        std::ifstream in(m_path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Splits the file into chunks, checking the signature and every chunk's CRC on the way.
    std::vector<Chunk> ReadChunks() const {
        const Bytes file = ReadFile();
        const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_GE(file.size(), signature.size());
        EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
        std::vector<Chunk> chunks;
        std::size_t at = signature.size();
        // 12 bytes is the smallest chunk: length, type and CRC of four bytes each, with no data,
        // as in IEND.
        while (at + 12 <= file.size()) {
            const std::uint32_t length = Be32(file, at);
            EXPECT_LE(at + 12 + length, file.size());
            if (at + 12 + length > file.size()) {
                break;
            }
            // The CRC covers type and data but not the length field, so the range starts 4 bytes
            // into the chunk and ends where the CRC begins.
            const Bytes covered(file.begin() + at + 4, file.begin() + at + 8 + length);
            EXPECT_EQ(BitwiseCrc32(covered), Be32(file, at + 8 + length));
            chunks.push_back({std::string(covered.begin(), covered.begin() + 4),
                              Bytes(covered.begin() + 4, covered.end())});
            at += 12 + length;
        }
        // Catches a truncated last chunk as well as stray bytes after it.
        EXPECT_EQ(at, file.size());
        return chunks;
    }

    // Reassembles the scanlines from a zlib stream made of stored deflate blocks.
    static Bytes InflateStored(const Bytes& stream, int* blockCount) {
        *blockCount = 0;
        EXPECT_GE(stream.size(), 6u);
        EXPECT_EQ(stream[0] & 0x0F, 8) << "compression method must be deflate";
        // The two header bytes, read as a big-endian number, must be a multiple of 31: 0x78 0x01
        // is 30721 = 31 * 991.
        EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0) << "zlib header check bits";
        EXPECT_EQ(stream[1] & 0x20, 0) << "no preset dictionary";
        Bytes raw;
        std::size_t at = 2;
        bool last = false;
        while (!last && at + 5 <= stream.size()) {
            // Stored blocks begin and end on byte boundaries, so each header has a byte of its
            // own: bit 0 marks the last block and the next two bits hold the type.
            last = (stream[at] & 1) != 0;
            EXPECT_EQ((stream[at] >> 1) & 3, 0) << "block must be stored";
            // Deflate stores both lengths little-endian, unlike the chunk fields around them. The
            // second is the 16-bit complement of the first.
            const unsigned len = stream[at + 1] | stream[at + 2] << 8;
            const unsigned nlen = stream[at + 3] | stream[at + 4] << 8;
            EXPECT_EQ(len ^ 0xFFFFu, nlen);
            at += 5;
            EXPECT_LE(at + len, stream.size());
            if (at + len > stream.size()) {
                break;
            }
            raw.insert(raw.end(), stream.begin() + at, stream.begin() + at + len);
            at += len;
            ++*blockCount;
        }
        EXPECT_TRUE(last);
        // Exactly the four checksum bytes may follow the last block. The checksum is taken over
        // the unpacked bytes, not over the stream.
        EXPECT_EQ(at + 4, stream.size());
        if (at + 4 == stream.size()) {
            EXPECT_EQ(Be32(stream, at), SimpleAdler32(raw));
        }
        return raw;
    }

    // Writes the image and returns its scanlines, checking the whole file structure.
    Bytes WriteAndDecode(int width, int height, const Bytes& pixels, int stride, int* blocks) {
        EXPECT_TRUE(WritePng(m_path, width, height, pixels.data(), stride));
        const std::vector<Chunk> chunks = ReadChunks();
        EXPECT_GE(chunks.size(), 3u);
        if (chunks.size() < 3) {
            return Bytes();
        }
        EXPECT_EQ(chunks.front().type, "IHDR");
        const Bytes& ihdr = chunks.front().data;
        EXPECT_EQ(ihdr.size(), 13u);
        if (ihdr.size() == 13u) {
            EXPECT_EQ(Be32(ihdr, 0), static_cast<std::uint32_t>(width));
            EXPECT_EQ(Be32(ihdr, 4), static_cast<std::uint32_t>(height));
            EXPECT_EQ(ihdr[8], 8);  // bit depth
            EXPECT_EQ(ihdr[9], 2);  // truecolour
            EXPECT_EQ(ihdr[10], 0); // deflate
            EXPECT_EQ(ihdr[11], 0); // adaptive filtering
            EXPECT_EQ(ihdr[12], 0); // not interlaced
        }
        EXPECT_EQ(chunks.back().type, "IEND");
        EXPECT_TRUE(chunks.back().data.empty());
        Bytes stream;
        // The first and last chunks are skipped. A zlib stream may be divided between IDAT chunks
        // at any byte, so the parts are joined before any block is read.
        for (std::size_t i = 1; i + 1 < chunks.size(); ++i) {
            EXPECT_EQ(chunks[i].type, "IDAT");
            stream.insert(stream.end(), chunks[i].data.begin(), chunks[i].data.end());
        }
        return InflateStored(stream, blocks);
    }

    // The scanlines a PNG decoder must see for the given BGRX rows: filter 0, then RGB.
    static Bytes ExpectedScanlines(int width, int height, const Bytes& pixels, int stride) {
        Bytes rows;
        for (int y = 0; y < height; ++y) {
            rows.push_back(0);
            for (int x = 0; x < width; ++x) {
                // Rows are found by stride, which may exceed width * 4. The fourth byte of each
                // pixel is left out.
                const std::size_t at = static_cast<std::size_t>(y) * stride + x * 4;
                rows.push_back(pixels[at + 2]);
                rows.push_back(pixels[at + 1]);
                rows.push_back(pixels[at]);
            }
        }
        return rows;
    }

    std::string m_path;
};

TEST_F(PngWriterTest, SmallImageWithPaddedRowsRoundTrips) {
    // Two rows of three BGRX pixels, each row followed by 4 padding bytes that must not leak.
    const Bytes row0 = {0x01, 0x02, 0x03, 0xAA, 0x10, 0x20, 0x30, 0xAA,
                        0xFF, 0x00, 0x80, 0xAA, 0xEE, 0xEE, 0xEE, 0xEE};
    const Bytes row1 = {0x00, 0x00, 0xFF, 0xBB, 0x00, 0xFF, 0x00, 0xBB,
                        0xFF, 0x00, 0x00, 0xBB, 0xEE, 0xEE, 0xEE, 0xEE};
    Bytes pixels = row0;
    pixels.insert(pixels.end(), row1.begin(), row1.end());
    int blocks = 0;
    const Bytes raw = WriteAndDecode(3, 2, pixels, 16, &blocks);
    // Each row is a filter byte and 3 * 3 colour bytes, 20 bytes in all. The first pixel 01 02 03
    // comes out as 03 02 01; an 0xAA, 0xBB or 0xEE here would be a leaked filler byte.
    const Bytes expected = {0, 0x03, 0x02, 0x01, 0x30, 0x20, 0x10, 0x80, 0x00, 0xFF,
                            0, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF};
    EXPECT_EQ(raw, expected);
    EXPECT_EQ(blocks, 1);
}

TEST_F(PngWriterTest, LargeImageIsSplitIntoStoredBlocks) {
    // 200 x 120 gives 120 * 601 = 72120 bytes of scanlines: more than one stored block.
    const int width = 200;
    const int height = 120;
    const int stride = width * 4;
    Bytes pixels(static_cast<std::size_t>(stride) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // With i * 7 alone the bytes would repeat every 256, making rows 8 apart equal (8 * 800 =
        // 25 * 256), and a mix-up of such rows would go unseen. The i / 251 term breaks the
        // repetition.
        pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    int blocks = 0;
    const Bytes raw = WriteAndDecode(width, height, pixels, stride, &blocks);
    EXPECT_EQ(raw, ExpectedScanlines(width, height, pixels, stride));
    // A stored block's 16-bit length allows at most 65535 bytes, so 72120 bytes need two blocks
    // and no more.
    EXPECT_EQ(blocks, 2);
}

// Each call has one bad argument: zero width, null pixels, then a stride of 7 where two pixels
// need 8.
TEST_F(PngWriterTest, RejectsInvalidArguments) {
    const Bytes pixels(16, 0);
    EXPECT_FALSE(WritePng(m_path, 0, 1, pixels.data(), 4));
    EXPECT_FALSE(WritePng(m_path, 1, 1, nullptr, 4));
    EXPECT_FALSE(WritePng(m_path, 2, 1, pixels.data(), 7));
    // The refusal must come before the file is created.
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

} // namespace
