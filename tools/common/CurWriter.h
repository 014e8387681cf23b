#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A pixel of a monochrome cursor.
enum class CursorPixel { Transparent, Black, White };

using CursorPicture = std::function<CursorPixel(int x, int y)>;

// A cursor file with one 32 x 32 monochrome image whose pixel (x, y), y
// counted from the top, is picture(x, y), and whose hot spot is (hotX, hotY).
std::vector<std::uint8_t> EncodeCursor(int hotX, int hotY, const CursorPicture& picture);

// EncodeCursor written to a file; false when it cannot be written completely.
bool WriteCursor(const std::string& path, int hotX, int hotY, const CursorPicture& picture);
