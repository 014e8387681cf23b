// Texts between the ANSI code page, which the library speaks, and UTF-8,
// which sources and terminals use. Windows only.
#pragma once

#include <string>

std::string AnsiFromUtf8(const char* utf8);
std::string Utf8FromAnsi(const char* ansi);
