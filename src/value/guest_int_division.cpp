// Truncating division and greatest common divisor of guest integers.
#include <cstdlib>
#include <numeric>

#include "value/guest_int.hpp"
#include "value/guest_int_representation.hpp"

namespace vesko::value {
namespace {

using Access = GuestIntAccess;

bool bothInline(const GuestInt& left, const GuestInt& right) {
    return Access::isInline(left) && Access::isInline(right);
}

}  // namespace

Result<GuestIntDivision> guestIntDivide(const GuestInt& left, const GuestInt& right) {
    // Checked before the fast path so that `a / b` never divides by zero.
    if (guestIntIsZero(right)) return fail("E313 division by zero");
    if (bothInline(left, right)) {
        // Inline values stay above -2^63, so neither C++ operation can overflow; both truncate.
        std::int64_t a = Access::inlineValue(left);
        std::int64_t b = Access::inlineValue(right);
        // Both truncate toward zero: -7 / 2 gives quotient -3 and remainder -1, so the remainder
        // takes the dividend's sign.
        return GuestIntDivision{guestIntFromInt(a / b), guestIntFromInt(a % b)};
    }
    MagnitudeDivision division = VESKO_TRY(magnitudeDivide(guestIntLimbs(left), guestIntLimbs(right)));
    bool leftNegative = guestIntNegative(left);
    // The quotient is negative when the signs differ, and the remainder takes the dividend's sign.
    // `guestInt` clears the sign of a zero part, as in -4 / 2.
    return GuestIntDivision{guestInt(leftNegative != guestIntNegative(right), division.quotient),
                            guestInt(leftNegative, division.remainder)};
}

Result<GuestInt> guestIntGcd(const GuestInt& left, const GuestInt& right) {
    if (bothInline(left, right)) {
        // Inline magnitudes are at most 2^62, so `std::abs` cannot overflow; the gcd of 0 and 0 is
        // 0.
        auto a = static_cast<std::uint64_t>(std::abs(Access::inlineValue(left)));
        auto b = static_cast<std::uint64_t>(std::abs(Access::inlineValue(right)));
        return guestIntFromInt(static_cast<std::int64_t>(std::gcd(a, b)));
    }
    Magnitude divisor = VESKO_TRY(magnitudeGcd(guestIntLimbs(left), guestIntLimbs(right)));
    // The sign is cleared here, so the result is never negative.
    return guestInt(false, divisor);
}

}  // namespace vesko::value
