// Shortest round-trip decimal digits of a binary64: the fewest significant digits that read back
// to the same value under correctly rounded decimal-to-binary64 conversion, and among those the
// digit string nearest to the value, an exact tie going to the even last digit.
#pragma once

#include <cstdint>

namespace vesko::value {

// value = significand × 10^exponent; the significand has no trailing zero digit.
struct DecimalDigits {
    std::uint64_t significand;
    int exponent;
};

// The shortest digits of |value|, for a finite nonzero value.
DecimalDigits shortestDigits(double value);

// Number of decimal digits of a significand below 10^17 (at least 1).
int decimalDigitCount(std::uint64_t significand);

}  // namespace vesko::value
