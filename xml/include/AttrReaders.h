// Attribute lookup and the value syntaxes of skin files.
#pragma once

#include "XmlNode.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdint>

struct RECT {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};
typedef std::uint32_t COLORREF;
#endif

// Value of the first attribute whose name equals name without regard to case.
// When there is none, out is left as it is, so it can carry the caller's default.
bool GetAttr(const XmlNode& element, const char* name, std::string& out);

// GetAttr, then the value read as a decimal integer the way atoi reads it.
bool GetAttrInt(const XmlNode& element, const char* name, int& out);

// Rectangle from "left"/"top" and "width"/"height"; each pair counts only when
// both of its attributes are present.
RECT ReadRect(const XmlNode& element);

// Colour written RRGGBB, as a COLORREF (red in the low byte); 0 when absent.
COLORREF ReadColor(const XmlNode& element, const char* name);

// A text read as a decimal integer the way atoi reads it, saturated instead of
// overflowing.
int ParseDecimal(const std::string& text);

// A text written RRGGBB as a COLORREF: each two-character piece read as "%X"
// reads it, 0 for a piece that is missing or yields no number.
COLORREF ParseColor(const std::string& text);
