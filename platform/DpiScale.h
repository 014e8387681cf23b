// Lengths and coordinates written for 96 DPI, at another DPI: each value
// times dpi/96, rounded to the nearest integer with halves away from zero,
// as MulDiv rounds.
#pragma once

#include <climits>

namespace qv {

constexpr int kBaseDpi = 96;

constexpr int ScaleForDpi(int value, int dpi) {
    if (dpi == kBaseDpi)
        return value;
    const long long product = static_cast<long long>(value) * dpi;
    const long long scaled =
        (product >= 0 ? product + kBaseDpi / 2 : product - kBaseDpi / 2) / kBaseDpi;
    return scaled > INT_MAX ? INT_MAX : scaled < INT_MIN ? INT_MIN : static_cast<int>(scaled);
}

// The value at 96 DPI of a length or coordinate at that DPI, rounded alike.
constexpr int UnscaleForDpi(int value, int dpi) {
    if (dpi == kBaseDpi || dpi <= 0)
        return value;
    const long long product = static_cast<long long>(value) * kBaseDpi;
    const long long half = dpi / 2;
    const long long scaled = (product >= 0 ? product + half : product - half) / dpi;
    return scaled > INT_MAX ? INT_MAX : scaled < INT_MIN ? INT_MIN : static_cast<int>(scaled);
}

} // namespace qv
