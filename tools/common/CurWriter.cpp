#include "CurWriter.h"

#include "ByteWriter.h"

namespace {

constexpr int kSize = 32;
constexpr std::uint32_t kRowBytes = kSize / 8;
constexpr std::uint32_t kMaskBytes = kRowBytes * kSize;

// One mask, rows bottom-up, a set bit where bitOf says so.
void PutMask(std::vector<std::uint8_t>& out, const CursorPicture& picture,
             bool (*bitOf)(CursorPixel)) {
    for (int y = kSize - 1; y >= 0; --y) {
        for (int byte = 0; byte < static_cast<int>(kRowBytes); ++byte) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (bitOf(picture(byte * 8 + bit, y)))
                    bits |= static_cast<std::uint8_t>(0x80 >> bit);
            }
            out.push_back(bits);
        }
    }
}

} // namespace

std::vector<std::uint8_t> EncodeCursor(int hotX, int hotY, const CursorPicture& picture) {
    const std::uint32_t directorySize = 6 + 16;
    const std::uint32_t imageSize = 40 + 8 + 2 * kMaskBytes;
    std::vector<std::uint8_t> out;
    out.reserve(directorySize + imageSize);
    PutLe16(out, 0); // reserved
    PutLe16(out, 2); // a cursor
    PutLe16(out, 1); // one image
    out.push_back(kSize);
    out.push_back(kSize);
    out.push_back(0); // colour count
    out.push_back(0); // reserved
    PutLe16(out, static_cast<std::uint32_t>(hotX));
    PutLe16(out, static_cast<std::uint32_t>(hotY));
    PutLe32(out, imageSize);
    PutLe32(out, directorySize);
    // The image: a 1-bit DIB twice as high as the cursor, the XOR mask over
    // the AND mask.
    PutLe32(out, 40);
    PutLe32(out, kSize);
    PutLe32(out, 2 * kSize);
    PutLe16(out, 1);
    PutLe16(out, 1);
    for (int i = 0; i < 6; ++i)
        PutLe32(out, 0);
    PutLe32(out, 0x000000);
    PutLe32(out, 0xFFFFFF);
    PutMask(out, picture, [](CursorPixel p) { return p == CursorPixel::White; });
    PutMask(out, picture, [](CursorPixel p) { return p == CursorPixel::Transparent; });
    return out;
}

bool WriteCursor(const std::string& path, int hotX, int hotY, const CursorPicture& picture) {
    return WriteFileBytes(path, EncodeCursor(hotX, hotY, picture));
}
