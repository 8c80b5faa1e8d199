// Magnitudes: unsigned integers as base-10000 limbs, least significant first, and their
// arithmetic. Every operation accepts the empty array and high zero limbs, never changes an
// argument, and returns a freshly built array in normal form (no high zero limb; zero is [0]).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "result.hpp"

namespace vesko::value {

using Limb = std::int64_t;
using Magnitude = std::vector<Limb>;
using MagnitudeView = std::span<const Limb>;

inline constexpr Limb limbBase = 10000;

Magnitude normalizeMagnitude(MagnitudeView limbs);
// The normal form of an array the caller built and hands over, without copying it.
Magnitude trimMagnitude(Magnitude&& limbs);
Magnitude magnitudeZero();
// The normal-form limbs of an unsigned machine value.
Magnitude magnitudeOfUnsigned(unsigned __int128 value);
bool magnitudeIsZero(MagnitudeView limbs);
// -1, 0 or 1 as the value of `left` is below, equal to or above that of `right`.
int magnitudeCompare(MagnitudeView left, MagnitudeView right);
Magnitude magnitudeAdd(MagnitudeView left, MagnitudeView right);
// Requires left >= right; a smaller left is an internal fault.
Magnitude magnitudeSubtract(MagnitudeView left, MagnitudeView right);

Magnitude magnitudeMultiply(MagnitudeView left, MagnitudeView right);
// `factor` and `addend` must be non-negative, and `factor` at most 922337203685477.
Magnitude magnitudeMultiplySmall(MagnitudeView limbs, std::int64_t factor);
Magnitude magnitudeMultiplyAddSmall(MagnitudeView limbs, std::int64_t factor, std::int64_t addend);
// limbs × 10000 + digit, for a digit 0..9999.
Magnitude magnitudeShiftAdd(MagnitudeView limbs, Limb digit);

struct MagnitudeDivision {
    Magnitude quotient;
    Magnitude remainder;
};

// Long division rounding the quotient down; a zero divisor fails with the datum failure
// "division by zero".
Result<MagnitudeDivision> magnitudeDivide(MagnitudeView dividend, MagnitudeView divisor);
// The quotient of a division that must leave no remainder ("non-exact division" otherwise).
Result<Magnitude> magnitudeExactDivide(MagnitudeView dividend, MagnitudeView divisor);
// Greatest common divisor; zero only when both are zero.
Result<Magnitude> magnitudeGcd(MagnitudeView left, MagnitudeView right);

}  // namespace vesko::value
