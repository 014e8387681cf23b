#include "SkinFile.h"

#include "File.h"
#include "mbstring.h"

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
    char chunk[kReadChunk];
    for (std::size_t n; (n = file.Read(chunk, sizeof chunk)) != 0;)
        buffer.Append(chunk, n);
    const char nul = 0;
    buffer.Append(&nul, 1);
    return true;
}
