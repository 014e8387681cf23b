#include "SkinFile.h"

#include "File.h"
#include "mbstring.h"

#include <cstdint>

namespace {

constexpr std::size_t kReadChunk = 1024;

} // namespace

std::string SkinFolderOf(const char* path) {
    const char* cut = MbsRChr(path, '\\');
    if (cut == nullptr)
        cut = MbsRChr(path, '/');
    return cut == nullptr ? std::string(path) : std::string(path, cut);
}

bool ReadSkinFile(const char* path, CByteBuffer& buffer) {
    qv::ReadOnlyFile file;
    if (!file.Open(path))
        return false;
    // One block for the whole text and its NUL, instead of a larger copy for
    // every chunk. The reading does not rely on the size: a file that grows
    // meanwhile only makes the buffer grow again.
    const std::uint64_t size = file.Size();
    if (size < SIZE_MAX - buffer.Length())
        buffer.Reserve(buffer.Length() + static_cast<std::size_t>(size) + 1);
    char chunk[kReadChunk];
    for (;;) {
        std::size_t n = 0;
        // A failed read is no end of the file: the text would be cut short.
        if (!file.Read(chunk, sizeof chunk, n))
            return false;
        if (n == 0)
            break;
        buffer.Append(chunk, n);
    }
    const char nul = 0;
    buffer.Append(&nul, 1);
    return true;
}
