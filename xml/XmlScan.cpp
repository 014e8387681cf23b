/*
 * Copies a raw range of value bytes into a string, trimming its ends before dropping backslashes,
 * and reports whether target was written.
 */
#include "XmlScan.h"

#include <cstring>

namespace {

bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

const char* FindBackslash(const char* begin, const char* end) {
    return static_cast<const char*>(
        std::memchr(begin, '\\', static_cast<std::size_t>(end - begin)));
}

} // namespace

// The bytes between backslashes go over in runs, so a value without any is
// one copy.
bool XmlCopyRange(const char* begin, const char* end, std::string& target, bool trim,
                  bool removeEscapes) {
    // Trimming sees the raw bytes, so a blank behind a leading backslash survives.
    if (trim) {
        while (begin < end && IsSpaceOrTab(*begin))
            ++begin;
        while (end > begin && IsSpaceOrTab(end[-1]))
            --end;
    }
    // Tested after trimming: a range of only blanks also leaves target unchanged.
    if (begin == end)
        return false;
    const char* escape = removeEscapes ? FindBackslash(begin, end) : nullptr;
    if (escape == nullptr) {
        target.assign(begin, end);
        return true;
    }
    target.assign(begin, escape);
    // Both of two adjacent backslashes go: a\\b becomes ab. A lone backslash skips the loop,
    // leaving target empty yet returning true.
    for (const char* run = escape + 1; run != end;) {
        const char* next = FindBackslash(run, end);
        if (next == nullptr)
            next = end;
        target.append(run, next);
        run = next == end ? end : next + 1;
    }
    return true;
}
