#include "value/binary_scaling.hpp"

#include <limits>

namespace vesko::value {
namespace {

// Doubling 30 times in one pass keeps limb × factor + carry far below 2^63.
constexpr int bitsPerPass = 30;

// Exponents come from the binary64 range; anything near the machine-integer edge is a caller bug
// (its negation would overflow, and its power would not fit in memory anyway).
constexpr std::int64_t largestScale = std::int64_t{1} << 40;

void multiplyInPlace(Magnitude& limbs, std::int64_t factor) {
    std::int64_t carry = 0;
    for (Limb& limb : limbs) {
        std::int64_t product = limb * factor + carry;
        limb = product % limbBase;
        carry = product / limbBase;
    }
    for (; carry != 0; carry /= limbBase) limbs.push_back(carry % limbBase);
}

std::int64_t checkedNegation(std::int64_t exponent) {
    if (exponent < -largestScale) raiseFault("power-of-two scale out of range");
    return -exponent;
}

}  // namespace

Magnitude magnitudePowerTwo(MagnitudeView value, std::int64_t exponent) {
    Magnitude result = normalizeMagnitude(value);
    if (exponent <= 0 || magnitudeIsZero(result)) return result;
    if (exponent > largestScale) raiseFault("power-of-two scale out of range");
    for (; exponent >= bitsPerPass; exponent -= bitsPerPass) multiplyInPlace(result, std::int64_t{1} << bitsPerPass);
    if (exponent > 0) multiplyInPlace(result, std::int64_t{1} << exponent);
    return result;
}

int compareRatioPowerTwo(MagnitudeView numerator, MagnitudeView denominator, std::int64_t exponent) {
    if (exponent >= 0) return magnitudeCompare(numerator, magnitudePowerTwo(denominator, exponent));
    return magnitudeCompare(magnitudePowerTwo(numerator, checkedNegation(exponent)), denominator);
}

Result<Magnitude> roundedScaledQuotient(MagnitudeView numerator, MagnitudeView denominator, std::int64_t binaryShift) {
    const Magnitude scaledNumerator =
        binaryShift >= 0 ? magnitudePowerTwo(numerator, binaryShift) : normalizeMagnitude(numerator);
    const Magnitude scaledDenominator =
        binaryShift < 0 ? magnitudePowerTwo(denominator, checkedNegation(binaryShift)) : normalizeMagnitude(denominator);
    MagnitudeDivision division = VESKO_TRY(magnitudeDivide(scaledNumerator, scaledDenominator));
    const int half = magnitudeCompare(magnitudeMultiplySmall(division.remainder, 2), scaledDenominator);
    // The base 10000 is even, so the lowest limb carries the quotient's parity.
    const bool odd = division.quotient[0] % 2 != 0;
    if (half > 0 || (half == 0 && odd)) return magnitudeAdd(division.quotient, Magnitude{1});
    return std::move(division.quotient);
}

}  // namespace vesko::value
