#include "XmlNode.h"

#include <cstring>

namespace {

// First position at or after from where pattern begins, with its start no
// later than length - patternLength; npos when there is none.
std::size_t FindPattern(const char* data, std::size_t length, std::size_t from,
                        const char* pattern) {
    const std::size_t patternLength = std::strlen(pattern);
    for (std::size_t i = from; i + patternLength <= length; ++i) {
        const void* hit = std::memchr(data + i, pattern[0], length - patternLength + 1 - i);
        if (hit == nullptr)
            break;
        i = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        if (std::memcmp(data + i, pattern, patternLength) == 0)
            return i;
    }
    return std::string::npos;
}

} // namespace

// One pass: the text between the comments is moved forward once, from the
// read position to the write position. Every search runs on bytes not yet
// moved, which are those that the text would hold at that place if each
// comment had been cut out on its own as it was found.
void StripComments(char* data, std::size_t& length) {
    std::size_t read = 0;
    std::size_t write = 0;
    std::size_t open;
    while ((open = FindPattern(data, length, read, "<!--")) != std::string::npos) {
        if (write != read)
            std::memmove(data + write, data + read, open - read);
        write += open - read;
        // Searching from the opening itself lets "<!-->" close on its own dashes.
        const std::size_t close = FindPattern(data, length, open, "-->");
        if (close == std::string::npos) {
            data[write] = '\0';
            length = write;
            return;
        }
        read = close + 3;
    }
    if (write != read)
        std::memmove(data + write, data + read, length - read);
    length -= read - write;
}
