#include "value/binary64_exact.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include "value/binary_scaling.hpp"
#include "value/guest_rational.hpp"

namespace vesko::value {
namespace {

constexpr int significandBits = 53;
constexpr int inlineBits = 62;

// 2^exponent times a positive odd significand, as an integer.
GuestInt scaledInteger(bool negative, std::uint64_t significand, int exponent) {
    if (std::bit_width(significand) + exponent <= inlineBits) {
        auto magnitude = static_cast<std::int64_t>(significand << exponent);
        return guestIntFromInt(negative ? -magnitude : magnitude);
    }
    GuestIntLimbs limbs(guestIntFromInt(static_cast<std::int64_t>(significand)));
    return guestInt(negative, magnitudePowerTwo(limbs, exponent));
}

}  // namespace

Result<GuestRational> realToRational(double value) {
    if (!std::isfinite(value)) return fail("E314 real is not finite");
    if (value == 0.0) return rationalFromInt(guestIntZero());
    // |value| = fraction × 2^exponent with 0.5 <= fraction < 1, so fraction × 2^53 is the
    // integer significand (subnormals included); both steps are exact.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, significandBits));
    exponent -= significandBits;
    // Dropping the significand's trailing zero bits leaves it odd, so the result is reduced.
    const int trailingZeros = std::countr_zero(significand);
    significand >>= trailingZeros;
    exponent += trailingZeros;
    const bool negative = value < 0.0;
    if (exponent >= 0) return rationalFromInt(scaledInteger(negative, significand, exponent));
    return GuestRational{scaledInteger(negative, significand, 0), scaledInteger(false, 1, -exponent)};
}

}  // namespace vesko::value
