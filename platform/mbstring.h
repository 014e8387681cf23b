// Multibyte string helpers for byte strings in the process's ANSI code page.
//
// On Windows the lead-byte table of the C runtime decides, so the process's
// multibyte code page applies. The native build, used for the platform-free
// code and its tests, applies the code page 949 rule (lead bytes 0x81-0xFE).
// Every scan stops at the terminating NUL, also right after a lead byte.
#pragma once

#include <cstddef>
#include <string>

// True when c starts a double-byte character.
bool MbsIsLeadByte(unsigned char c);

// First occurrence of the single-byte character c outside double-byte
// characters, as _mbschr; c == 0 finds the terminator. Null when absent.
const char* MbsChr(const char* s, int c);

// First character of s that is one of the single-byte characters of set, as
// _mbspbrk. Null when none.
const char* MbsPbrk(const char* s, const char* set);

// Comparison with case, as _mbscmp: byte-wise over unsigned bytes.
int MbsCmp(const char* a, const char* b);

// Comparison without case, as _mbsicmp: ASCII letters fold, double-byte
// characters compare as they are.
int MbsICmp(const char* a, const char* b);

inline bool MbsEqualNoCase(const std::string& a, const char* b) {
    return MbsICmp(a.c_str(), b) == 0;
}

// The first maxBytes bytes of s, as _mbsnbcpy copies them: when the limit
// splits a double-byte character, its lead byte is dropped.
std::string MbsTruncate(const char* s, std::size_t maxBytes);

// Last occurrence of the single-byte character c outside double-byte
// characters, as _mbsrchr. Null when absent.
const char* MbsRChr(const char* s, int c);

// The text with its ASCII letters folded to lower case: two texts fold alike
// exactly when MbsICmp finds them equal.
std::string MbsFoldCase(const char* s);
