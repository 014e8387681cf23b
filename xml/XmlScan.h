// Scanning helpers of the XML reader, internal to the xml module. They are
// inline: the reader calls them for every name, value and run of text.
#pragma once

#include "mbstring.h"

#include <string>

// First byte at or after p that is not a space (0x20).
inline const char* XmlSkipSpaces(const char* p) {
    while (*p == ' ')
        ++p;
    return p;
}

// First byte at or after p for which isWanted holds, stepping over the byte
// after each backslash; the terminating NUL when there is none. A backslash
// right before the NUL ends the scan at the NUL.
template <typename Predicate>
inline const char* XmlFindUnescapedIf(const char* p, Predicate isWanted) {
    for (;;) {
        const char c = *p;
        if (c == '\\') {
            if (p[1] == '\0')
                return p + 1;
            p += 2;
        } else if (c == '\0' || isWanted(c)) {
            return p;
        } else {
            ++p;
        }
    }
}

// First c at or after p that does not follow a backslash; the terminating NUL
// when there is none.
inline const char* XmlFindUnescaped(const char* p, char c) {
    return XmlFindUnescapedIf(p, [c](char b) { return b == c; });
}

// First byte of set at or after p that does not follow a backslash; the
// terminating NUL when there is none.
inline const char* XmlFindAnyUnescaped(const char* p, const char* set) {
    return XmlFindUnescapedIf(p, [set](char b) {
        for (const char* s = set; *s != '\0'; ++s) {
            if (*s == b)
                return true;
        }
        return false;
    });
}

// First single-byte character at or after p for which isWanted holds, as
// MbsChr and MbsPbrk find it: the walk goes character by character, so the
// byte after a lead byte is never taken. Bytes below 0x80 are single-byte
// characters in every code page, so only the others ask the code page.
// Null at the terminating NUL.
template <typename Predicate> inline const char* XmlFindCharIf(const char* p, Predicate isWanted) {
    for (;;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            if (c == 0)
                return nullptr;
            if (isWanted(static_cast<char>(c)))
                return p;
            ++p;
        } else {
            p += MbsIsLeadByte(c) && p[1] != '\0' ? 2 : 1;
        }
    }
}

// Copies [begin, end) into target, trimming spaces and tabs at both ends when
// trim is set and dropping every backslash when removeEscapes is set. An empty
// range leaves target unchanged and returns false.
bool XmlCopyRange(const char* begin, const char* end, std::string& target, bool trim,
                  bool removeEscapes);
