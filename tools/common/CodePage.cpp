/*
 * Converts null-terminated text between the ANSI code page and UTF-8 by way of UTF-16.
 */
#include "CodePage.h"

#include <windows.h>

namespace {

// The text from one code page to another, through UTF-16.
std::string Recode(const char* text, UINT from, UINT to) {
    const int wide = MultiByteToWideChar(from, 0, text, -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(from, 0, text, -1, &w[0], wide);
    const int bytes = WideCharToMultiByte(to, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(to, 0, w.c_str(), -1, &out[0], bytes, nullptr, nullptr);
    // Passing -1 as the length made both counts include the terminating null, so "abc" is counted
    // as 4 and cut to 3 here.
    out.resize(static_cast<std::size_t>(bytes) - 1);
    return out;
}

} // namespace

std::string AnsiFromUtf8(const char* utf8) {
    return Recode(utf8, CP_UTF8, CP_ACP);
}

std::string Utf8FromAnsi(const char* ansi) {
    return Recode(ansi, CP_ACP, CP_UTF8);
}
