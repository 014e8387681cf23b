/*
 * Walks byte strings one character at a time, so that the second byte of a double-byte character
 * is not taken for an ASCII character. CharLength decides each step, and the searching, folding
 * and truncating functions advance by its result. MbsCmp alone goes byte by byte, since it looks
 * only for the first difference.
 */
#include "mbstring.h"

#include <cstring>

#ifdef _WIN32
#include <mbctype.h>

bool MbsIsLeadByte(unsigned char c) {
    return _ismbblead(c) != 0;
}
#else
bool MbsIsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
#endif

namespace {

// Length in bytes of the character at s: 2 for a complete double-byte
// character, 1 otherwise (a lead byte before the NUL counts alone). ASCII
// bytes are lead bytes in no code page, which spares most lookups.
std::size_t CharLength(const unsigned char* s) {
    return s[0] >= 0x80 && MbsIsLeadByte(s[0]) && s[1] != 0 ? 2 : 1;
}

unsigned FoldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

} // namespace

const char* MbsChr(const char* s, int c) {
    auto p = reinterpret_cast<const unsigned char*>(s);
    const unsigned char wanted = static_cast<unsigned char>(c);
    for (;;) {
        const std::size_t n = CharLength(p);
        // Tested before the end check, so a search for 0 returns the terminator.
        if (n == 1 && *p == wanted)
            return reinterpret_cast<const char*>(p);
        if (*p == 0)
            return nullptr;
        p += n;
    }
}

const char* MbsPbrk(const char* s, const char* set) {
    auto p = reinterpret_cast<const unsigned char*>(s);
    for (; *p != 0; p += CharLength(p)) {
        if (CharLength(p) == 1 && std::strchr(set, *p) != nullptr)
            return reinterpret_cast<const char*>(p);
    }
    return nullptr;
}

int MbsCmp(const char* a, const char* b) {
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    while (*pa != 0 && *pa == *pb) {
        ++pa;
        ++pb;
    }
    return static_cast<int>(*pa) - static_cast<int>(*pb);
}

int MbsICmp(const char* a, const char* b) {
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    for (;;) {
        const std::size_t na = CharLength(pa);
        const std::size_t nb = CharLength(pb);
        // A pair becomes one number of at least 0x8000, so it cannot equal a single byte: 0x81
        // 0x41 gives 0x8141, while 'A' and 'a' both give 97.
        unsigned ca = na == 2 ? (pa[0] << 8 | pa[1]) : FoldAscii(pa[0]);
        unsigned cb = nb == 2 ? (pb[0] << 8 | pb[1]) : FoldAscii(pb[0]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
        pa += na;
        pb += nb;
    }
}

std::string MbsTruncate(const char* s, std::size_t maxBytes) {
    std::size_t n = 0;
    while (s[n] != 0 && n < maxBytes) {
        const std::size_t len = CharLength(reinterpret_cast<const unsigned char*>(s + n));
        // With a limit of 3, two ASCII letters and then a double-byte character stop here at n =
        // 2, as 2 + 2 exceeds 3.
        if (n + len > maxBytes)
            break;
        n += len;
    }
    return std::string(s, n);
}

const char* MbsRChr(const char* s, int c) {
    const char* last = nullptr;
    // A match is one byte long, so p + 1 is the next character. Stopping at the terminator keeps
    // the scan inside the string; c == 0 is answered separately below.
    for (const char* p = MbsChr(s, c); p != nullptr && *p != 0; p = MbsChr(p + 1, c))
        last = p;
    return c == 0 ? MbsChr(s, 0) : last;
}

std::string MbsFoldCase(const char* s) {
    std::string folded;
    for (auto p = reinterpret_cast<const unsigned char*>(s); *p != 0;) {
        const std::size_t n = CharLength(p);
        folded += static_cast<char>(n == 2 ? p[0] : FoldAscii(p[0]));
        // The second byte may lie in the range of the ASCII letters, so it is copied unfolded.
        if (n == 2)
            folded += static_cast<char>(p[1]);
        p += n;
    }
    return folded;
}
