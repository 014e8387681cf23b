/*
 * Keeps the latest error text in one static buffer; null text leaves it empty.
 */
#include "LastError.h"

#include "mbstring.h"

#include <cstring>
#include <string>

char g_szLastError[kLastErrorBytes + 1] = "";

void SetLastErrorText(const char* text) {
    const std::string kept = MbsTruncate(text != nullptr ? text : "", kLastErrorBytes);
    std::memcpy(g_szLastError, kept.data(), kept.size());
    g_szLastError[kept.size()] = 0;
}
