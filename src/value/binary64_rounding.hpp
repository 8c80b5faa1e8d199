// Correctly rounded conversion of an exact rational to binary64 (nearest, ties to even), with
// gradual underflow and a failure instead of an infinity.
#pragma once

#include <cstdint>

#include "result.hpp"
#include "value/value.hpp"

namespace vesko::value {

// The binary64 nearest to `value` (positive denominator, not necessarily reduced). A value that
// rounds to 2^1024 or beyond fails with "E314 exact value is not finitely representable"; one too
// small for the smallest subnormal gives a zero carrying the numerator's sign.
Result<double> exactRationalToFloat(const GuestRational& value);

// Internal: the number of decimal digits of a magnitude, a zero counting one.
std::int64_t magnitudeDecimalDigits(MagnitudeView value);

}  // namespace vesko::value
