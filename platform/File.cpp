#include "File.h"

#include <cstring>

namespace qv {

bool ReadOnlyFile::Open(const char* path) {
    // Lets one object open several files in turn without leaking the earlier handle.
    Close();
    m_file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_file != INVALID_HANDLE_VALUE;
}

bool ReadOnlyFile::Read(void* buffer, std::size_t size, std::size_t& read) {
    read = 0;
    DWORD done = 0;
    if (m_file == INVALID_HANDLE_VALUE ||
        !ReadFile(m_file, buffer, static_cast<DWORD>(size), &done, nullptr))
        return false;
    // Fewer bytes than asked for is still a success; a read at the end of the file gives true with
    // 0.
    read = done;
    return true;
}

std::uint64_t ReadOnlyFile::Size() const {
    LARGE_INTEGER size;
    if (m_file == INVALID_HANDLE_VALUE || !GetFileSizeEx(m_file, &size) || size.QuadPart < 0)
        return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

void ReadOnlyFile::Close() {
    if (m_file != INVALID_HANDLE_VALUE)
        CloseHandle(m_file);
    m_file = INVALID_HANDLE_VALUE;
}

bool IsDriveRoot(const char* path) {
    return std::strlen(path) == 3 && path[1] == ':' && path[2] == '\\';
}

namespace {

// A name whose search finds exactly what its attributes find: no wildcard,
// and no separator at the end (a search never matches one; a byte 0x5C that
// ends a double-byte character only takes the search as well).
bool AttributesAnswerTheSearch(const char* path) {
    const std::size_t length = std::strlen(path);
    return length > 0 && std::strpbrk(path, "*?") == nullptr && path[length - 1] != '\\' &&
           path[length - 1] != '/';
}

} // namespace

bool FileExists(const char* path) {
    if (IsDriveRoot(path))
        return true;
    // Reading the attributes costs far less than a search, which lists the
    // folder; a name they do not find still takes the search.
    if (AttributesAnswerTheSearch(path) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
        return true;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

} // namespace qv
