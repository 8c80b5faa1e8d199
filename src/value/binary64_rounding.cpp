// The exponent is found by exact comparisons of the ratio with powers of two, and the significand
// is one rounded quotient, so every result is rounded exactly once, subnormals included.
#include "value/binary64_rounding.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "value/binary_scaling.hpp"
#include "value/guest_int_representation.hpp"

namespace vesko::value {
namespace {

constexpr const char* notRepresentable = "E314 exact value is not finitely representable";

constexpr std::int64_t largestExponent = 1023;
constexpr std::int64_t smallestNormalExponent = -1022;
constexpr std::int64_t smallestRoundingExponent = -1075;  // below it even a tie gives zero
constexpr std::int64_t subnormalScale = -1074;
constexpr std::int64_t fractionBits = 52;
constexpr std::int64_t carriedSignificand = std::int64_t{1} << 53;

// log2(10) ≈ 3321928095 / 10^9. Beyond these estimates the answer is certain: n/d lies within a
// factor of ten of 10^digitDifference.
constexpr std::int64_t overflowEstimate = 1028;
constexpr std::int64_t underflowEstimate = -1080;
// Digit differences beyond this are far past both estimates; clamping keeps the product in range.
constexpr std::int64_t decisiveDigitDifference = 400;

// A positive integer that a binary64 holds exactly (at most 53 significant bits), as that binary64.
std::optional<double> exactBinary64(const GuestInt& value) {
    if (!GuestIntAccess::isInline(value)) return std::nullopt;
    std::int64_t magnitude = GuestIntAccess::inlineValue(value);
    if (magnitude < 0) magnitude = -magnitude;
    const auto bits = static_cast<std::uint64_t>(magnitude);
    if (std::bit_width(bits >> std::countr_zero(bits)) > 53) return std::nullopt;
    return static_cast<double>(bits);
}

// The rounded significand, at most 2^53, as a machine integer.
Result<std::int64_t> significandInteger(MagnitudeView significand) {
    if (significand.size() > 4) return fail("exact-to-binary64 significand overflow");
    std::int64_t integer = 0;
    for (std::size_t index = significand.size(); index-- > 0;) integer = integer * limbBase + significand[index];
    return integer;
}

Result<double> convertMagnitudes(MagnitudeView numerator, MagnitudeView denominator) {
    std::int64_t digitDifference = magnitudeDecimalDigits(numerator) - magnitudeDecimalDigits(denominator);
    digitDifference = std::clamp(digitDifference, -decisiveDigitDifference, decisiveDigitDifference);
    const std::int64_t estimate = digitDifference * 3321928095 / 1000000000;
    if (estimate > overflowEstimate) return fail(notRepresentable);
    if (estimate < underflowEstimate) return 0.0;
    // Now 2^e <= n/d < 2^(e+1); the estimate is within a few units of e.
    std::int64_t e = estimate;
    while (compareRatioPowerTwo(numerator, denominator, e) < 0) --e;
    while (compareRatioPowerTwo(numerator, denominator, e + 1) >= 0) ++e;
    if (e > largestExponent) return fail(notRepresentable);
    if (e < smallestRoundingExponent) return 0.0;
    const bool normal = e >= smallestNormalExponent;
    std::int64_t scale = normal ? e - fractionBits : subnormalScale;
    const Magnitude rounded = VESKO_TRY(roundedScaledQuotient(numerator, denominator, -scale));
    std::int64_t significand = VESKO_TRY(significandInteger(rounded));
    // A normal significand that rounded up to 2^53 carries into the exponent.
    if (normal && significand == carriedSignificand) {
        significand /= 2;
        ++scale;
        if (e + 1 > largestExponent) return fail(notRepresentable);
    }
    // Exact: the significand fits 53 bits and the scale keeps it on the binary64 grid.
    const double result = std::ldexp(static_cast<double>(significand), static_cast<int>(scale));
    if (!std::isfinite(result)) return fail(notRepresentable);
    return result;
}

}  // namespace

std::int64_t magnitudeDecimalDigits(MagnitudeView value) {
    const Magnitude limbs = normalizeMagnitude(value);
    const Limb top = limbs.back();
    const std::int64_t topDigits = top >= 1000 ? 4 : top >= 100 ? 3 : top >= 10 ? 2 : 1;
    return static_cast<std::int64_t>(limbs.size() - 1) * 4 + topDigits;
}

Result<double> exactRationalToFloat(const GuestRational& value) {
    if (guestIntIsZero(value.numerator)) return 0.0;
    const bool negative = guestIntNegative(value.numerator);
    double magnitude;
    // Both parts exact in binary64: one IEEE division rounds correctly (it cannot overflow, and
    // the quotient, at least 2^-1024, rounds once onto the subnormal grid if it lands there).
    auto top = exactBinary64(value.numerator);
    auto bottom = exactBinary64(value.denominator);
    if (top && bottom) {
        magnitude = *top / *bottom;
    } else {
        magnitude = VESKO_TRY(convertMagnitudes(GuestIntLimbs(value.numerator), GuestIntLimbs(value.denominator)));
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace vesko::value
