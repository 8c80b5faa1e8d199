// Exact power-of-two scaling of magnitudes and rounded scaled quotients: the integer steps of the
// correctly rounded conversion to binary64. Internal to the value module.
#pragma once

#include <cstdint>

#include "result.hpp"
#include "value/magnitude.hpp"

namespace vesko::value {

// value × 2^exponent for a positive exponent; the normalised value otherwise (never divides).
Magnitude magnitudePowerTwo(MagnitudeView value, std::int64_t exponent);

// -1, 0 or 1 as numerator/denominator lies below, at or above 2^exponent, exactly.
int compareRatioPowerTwo(MagnitudeView numerator, MagnitudeView denominator, std::int64_t exponent);

// The integer nearest to numerator × 2^binaryShift / denominator, ties to even. A zero denominator
// fails with the datum failure "division by zero".
Result<Magnitude> roundedScaledQuotient(MagnitudeView numerator, MagnitudeView denominator, std::int64_t binaryShift);

}  // namespace vesko::value
