#include "XmlNode.h"

#include <cstring>

namespace {

// First position at or after from where pattern begins, with its start no
// later than length - patternLength; npos when there is none.
std::size_t FindPattern(const char* data, std::size_t length, std::size_t from,
                        const char* pattern) {
    const std::size_t patternLength = std::strlen(pattern);
    for (std::size_t i = from; i + patternLength <= length; ++i) {
        if (std::memcmp(data + i, pattern, patternLength) == 0)
            return i;
    }
    return std::string::npos;
}

} // namespace

void StripComments(char* data, std::size_t& length) {
    std::size_t open = 0;
    while ((open = FindPattern(data, length, open, "<!--")) != std::string::npos) {
        // Searching from the opening itself lets "<!-->" close on its own dashes.
        const std::size_t close = FindPattern(data, length, open, "-->");
        if (close == std::string::npos) {
            data[open] = '\0';
            length = open;
            return;
        }
        const std::size_t end = close + 3;
        std::memmove(data + open, data + end, length - end);
        length -= end - open;
    }
}
