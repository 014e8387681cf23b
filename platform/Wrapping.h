// Coordinate arithmetic that wraps around as 32-bit Windows arithmetic does,
// instead of overflowing: extreme numbers in a skin file give odd rectangles,
// never undefined behaviour.
#pragma once

#include <cstdint>

namespace qv {

inline std::int32_t AddWrapping(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t SubWrapping(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace qv
