// Shortening of a one-line text to a width, with the font selected in a DC.
#pragma once

#include <windows.h>

#include <string>

// Width of the text in the DC's font.
int TextWidth(HDC dc, const std::string& text);

// The text when it is narrower than maxWidth; otherwise its longest prefix,
// of whole characters (never ending inside a double-byte character), that is
// narrower than maxWidth with the suffix after it. When not even the first
// character with the suffix fits, the text itself. Measures O(log n) texts.
std::string FitTextWithEllipsis(HDC dc, int maxWidth, const std::string& text, const char* suffix);
