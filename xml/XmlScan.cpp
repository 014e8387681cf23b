#include "XmlScan.h"

#include <cstring>

namespace {

bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// First byte at or after p for which isWanted holds, stepping over the byte
// after each backslash. A backslash right before the NUL ends the scan at the NUL.
template <typename Predicate> const char* FindUnescapedIf(const char* p, Predicate isWanted) {
    while (*p != '\0') {
        if (*p == '\\') {
            if (p[1] == '\0')
                return p + 1;
            p += 2;
            continue;
        }
        if (isWanted(*p))
            return p;
        ++p;
    }
    return p;
}

} // namespace

const char* XmlSkipSpaces(const char* p) {
    while (*p == ' ')
        ++p;
    return p;
}

const char* XmlFindUnescaped(const char* p, char c) {
    return FindUnescapedIf(p, [c](char b) { return b == c; });
}

const char* XmlFindAnyUnescaped(const char* p, const char* set) {
    return FindUnescapedIf(p, [set](char b) { return std::strchr(set, b) != nullptr; });
}

bool XmlCopyRange(const char* begin, const char* end, std::string& target, bool trim,
                  bool removeEscapes) {
    if (trim) {
        while (begin < end && IsSpaceOrTab(*begin))
            ++begin;
        while (end > begin && IsSpaceOrTab(end[-1]))
            --end;
    }
    if (begin == end)
        return false;
    if (!removeEscapes) {
        target.assign(begin, end);
        return true;
    }
    target.clear();
    for (const char* p = begin; p != end; ++p) {
        if (*p != '\\')
            target.push_back(*p);
    }
    return true;
}
