// The last error text handed to the host.
#pragma once

#include <cstddef>

constexpr std::size_t kLastErrorBytes = 260;

extern char g_szLastError[kLastErrorBytes + 1];

// Stores at most 260 bytes of the text, never half a double-byte character,
// always NUL-terminated.
void SetLastErrorText(const char* text);
