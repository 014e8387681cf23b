/*
 * Reads the number after a stem, rejecting spellings that are not the plain decimal form of a
 * number below the limit.
 */
#include "NumberedName.h"

#include "mbstring.h"

#include <cstring>

int NumberOfNumberedName(const std::string& name, const char* stem, std::size_t limit) {
    const std::size_t stemLength = std::strlen(stem);
    if (name.size() < stemLength || MbsICmp(name.substr(0, stemLength).c_str(), stem) != 0)
        return -1;
    const std::string digits = name.substr(stemLength);
    if (digits.empty())
        return limit > 0 ? 0 : -1;
    if (digits[0] == '0')
        return -1;
    std::size_t k = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        // With limit 100, "12" gives 1, then 12; "100" gives 1, 10, then 100 and is rejected.
        k = k * 10 + static_cast<std::size_t>(c - '0');
        // Past the limit already: no longer digit string can come back below it.
        if (k >= limit)
            return -1;
    }
    return static_cast<int>(k);
}
