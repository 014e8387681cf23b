// Read-only files and the existence test used before loading files.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

class ReadOnlyFile {
  public:
    ReadOnlyFile() = default;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile() { Close(); }

    bool Open(const char* path);
    // Reads up to size bytes into buffer and sets read to their number, 0 at
    // the end of the file. False when the read failed.
    bool Read(void* buffer, std::size_t size, std::size_t& read);
    // The file's size in bytes; 0 when it cannot be told.
    std::uint64_t Size() const;
    void Close();

  private:
    HANDLE m_file = INVALID_HANDLE_VALUE;
};

// "X:\" exactly: the root folder of a drive, which a file search cannot find.
bool IsDriveRoot(const char* path);

// Whether a file search finds anything for the path (wildcards included); a
// drive root counts as existing.
bool FileExists(const char* path);

} // namespace qv
