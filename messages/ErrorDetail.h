// The detail text of the last loading failure, which the exports hand on to
// the host, and the printf-style formatting of such texts.
#pragma once

#include <string>

extern std::string g_strErrorDetail;

std::string FormatText(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Sets the detail text from a format with one file name.
void SetErrorDetail(const char* format, const char* path);
