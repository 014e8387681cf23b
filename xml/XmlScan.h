// Scanning helpers of the XML reader, internal to the xml module. They are
// inline: the reader calls them for every name, value and run of text.
#pragma once

#include "mbstring.h"

#include <array>
#include <cstring>
#include <string>

// The delimiters of the dialect: only these can end a value, a name or a run
// of text, so the scans step over every other byte with one table lookup.
// Names also stop at bytes from 0x80, where the code page decides.
enum : unsigned char {
    kXmlValueStop = 1, // NUL, backslash, '&', ' ', '"', '\'', '<', '>'
    kXmlNameStop = 2,  // NUL, ' ', '/', '<', '=', '>', bytes from 0x80
};

constexpr std::array<unsigned char, 256> XmlByteClasses() {
    std::array<unsigned char, 256> classes{};
    for (const unsigned char c : {'\0', '\\', '&', ' ', '"', '\'', '<', '>'})
        classes[c] |= kXmlValueStop;
    for (const unsigned char c : {'\0', ' ', '/', '<', '=', '>'})
        classes[c] |= kXmlNameStop;
    for (std::size_t c = 0x80; c < classes.size(); ++c)
        classes[c] |= kXmlNameStop;
    return classes;
}

inline constexpr std::array<unsigned char, 256> kXmlByteClasses = XmlByteClasses();

inline bool XmlIsPlain(char c, unsigned char stops) {
    return (kXmlByteClasses[static_cast<unsigned char>(c)] & stops) == 0;
}

// First byte at or after p that is not a space (0x20).
inline const char* XmlSkipSpaces(const char* p) {
    while (*p == ' ')
        ++p;
    return p;
}

// Where a run of value bytes ends, and what it holds that needs more work
// than a copy: a backslash, an '&' that does not follow a backslash.
struct XmlRun {
    const char* end;
    bool escapes;
    bool ampersands;
};

// The run from p to the first byte for which isEnd holds, stepping over the
// byte after each backslash; it ends at the terminating NUL when there is no
// such byte. A backslash right before the NUL ends the run at the NUL. isEnd
// holds for no byte outside ' ', '"', '\'', '<' and '>'.
template <typename Predicate> inline XmlRun XmlFindUnescapedIf(const char* p, Predicate isEnd) {
    XmlRun run{p, false, false};
    for (;;) {
        while (XmlIsPlain(*p, kXmlValueStop))
            ++p;
        const char c = *p;
        if (c == '\\') {
            run.escapes = true;
            if (p[1] == '\0') {
                run.end = p + 1;
                return run;
            }
            p += 2;
        } else if (c == '\0' || isEnd(c)) {
            run.end = p;
            return run;
        } else {
            run.ampersands |= c == '&';
            ++p;
        }
    }
}

// The run from p to the first c that does not follow a backslash. c is one
// of ' ', '"', '\'', '<' and '>'.
inline XmlRun XmlFindUnescaped(const char* p, char c) {
    return XmlFindUnescapedIf(p, [c](char b) { return b == c; });
}

// The run from p to the first byte of set that does not follow a backslash.
// The set holds bytes of ' ', '"', '\'', '<' and '>'.
inline XmlRun XmlFindAnyUnescaped(const char* p, const char* set) {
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
// Null at the terminating NUL. isWanted holds for no byte outside ' ', '/',
// '<', '=' and '>'.
template <typename Predicate> inline const char* XmlFindCharIf(const char* p, Predicate isWanted) {
    for (;;) {
        while (XmlIsPlain(*p, kXmlNameStop))
            ++p;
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
// range leaves target unchanged and returns false. The bytes between
// backslashes go over in runs, so a range without any is one copy.
inline bool XmlCopyRange(const char* begin, const char* end, std::string& target, bool trim,
                         bool removeEscapes) {
    if (trim) {
        while (begin < end && (*begin == ' ' || *begin == '\t'))
            ++begin;
        while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
            --end;
    }
    if (begin == end)
        return false;
    const auto findEscape = [end](const char* from) {
        return static_cast<const char*>(
            std::memchr(from, '\\', static_cast<std::size_t>(end - from)));
    };
    const char* escape = removeEscapes ? findEscape(begin) : nullptr;
    if (escape == nullptr) {
        target.assign(begin, end);
        return true;
    }
    target.assign(begin, escape);
    for (const char* run = escape + 1; run != end;) {
        const char* next = findEscape(run);
        if (next == nullptr)
            next = end;
        target.append(run, next);
        run = next == end ? end : next + 1;
    }
    return true;
}
