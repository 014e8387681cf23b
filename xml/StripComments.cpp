#include "XmlNode.h"

#include <cstring>

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// First index in [from, last] that holds byte; kNone when there is none.
std::size_t FindByte(const char* data, std::size_t from, std::size_t last, char byte) {
    if (from > last)
        return kNone;
    const void* hit = std::memchr(data + from, byte, last - from + 1);
    return hit == nullptr ? kNone : static_cast<std::size_t>(static_cast<const char*>(hit) - data);
}

// The finders look for the rarest byte of their pattern ('!' of an opening,
// '>' of a closing) and check the bytes around each hit.

// First position at or after from where "<!--" begins and ends within length.
std::size_t FindOpening(const char* data, std::size_t length, std::size_t from) {
    if (length < 4)
        return kNone;
    for (std::size_t bang = from + 1;; ++bang) {
        bang = FindByte(data, bang, length - 3, '!');
        if (bang == kNone)
            return kNone;
        if (data[bang - 1] == '<' && data[bang + 1] == '-' && data[bang + 2] == '-')
            return bang - 1;
    }
}

// First position at or after from where "-->" begins and ends within length.
std::size_t FindClosing(const char* data, std::size_t length, std::size_t from) {
    if (length < 3)
        return kNone;
    for (std::size_t close = from + 2;; ++close) {
        close = FindByte(data, close, length - 1, '>');
        if (close == kNone)
            return kNone;
        if (data[close - 1] == '-' && data[close - 2] == '-')
            return close - 2;
    }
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
    while ((open = FindOpening(data, length, read)) != kNone) {
        if (write != read)
            std::memmove(data + write, data + read, open - read);
        write += open - read;
        // Searching from the opening itself lets "<!-->" close on its own dashes.
        const std::size_t close = FindClosing(data, length, open);
        if (close == kNone) {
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
