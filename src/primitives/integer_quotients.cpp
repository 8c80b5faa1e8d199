/*
 * Divides two integral numbers with the value module's truncating division, moves the result to
 * floor rounding when the mode asks, and converts both results to binary64 when either argument
 * was a real. `realOf` does that conversion through an exact rational, so each real result comes
 * from one rounding of the exact answer.
 */
#include "primitives/integer_quotients.hpp"

#include <string>

#include "primitives/argument_checks.hpp"
#include "value/binary64_rounding.hpp"
#include "value/guest_rational.hpp"

namespace vesko::primitives {

using value::GuestInt;
using value::Value;
using value::ValueKind;

namespace {

LeafResult<Value> realOf(const GuestInt& integer) {
    Result<double> rounded = value::exactRationalToFloat(value::rationalFromInt(integer));
    if (!rounded) return fail("E314", rounded.error());
    // An exact zero has no sign, so it gives 0.0, never -0.0.
    return value::realValue(*rounded);
}

}  // namespace

LeafResult<std::array<Value, 2>> exactQuotient(std::string_view name, const Value& left, const Value& right,
                                               std::string_view mode) {
    GuestInt dividend = VESKO_TRY(integerValue(name, left));
    GuestInt divisor = VESKO_TRY(integerValue(name, right));
    // Exactness is read from the original arguments, because the integers drawn from them no
    // longer carry their kind.
    bool inexact = left.kind() == ValueKind::RealValue || right.kind() == ValueKind::RealValue;
    Result<value::GuestIntDivision> division = value::guestIntDivide(dividend, divisor);
    if (!division) return fail("E313", std::string(name) + ": " + division.error());
    GuestInt quotient = std::move(division->quotient);
    GuestInt remainder = std::move(division->remainder);
    bool signsDiffer = value::guestIntNegative(dividend) != value::guestIntNegative(divisor);
    // Example: -7 by 2 truncates to -3 remainder -1; the signs differ and the remainder is
    // non-zero, so floor gives -4 remainder 1, and 2 × -4 + 1 = -7. An exact division such as -6
    // by 2 is left alone.
    if (mode == "floor" && !value::guestIntIsZero(remainder) && signsDiffer) {
        quotient = value::guestIntSubtract(quotient, value::guestIntOne());
        remainder = value::guestIntAdd(remainder, divisor);
    }
    if (!inexact) return std::array<Value, 2>{value::intValue(std::move(quotient)), value::intValue(std::move(remainder))};
    // Both conversions finish before the array is built, so a failure in either returns E314 and
    // no partial pair.
    Value realQuotient = VESKO_TRY(realOf(quotient));
    Value realRemainder = VESKO_TRY(realOf(remainder));
    return std::array<Value, 2>{std::move(realQuotient), std::move(realRemainder)};
}

}  // namespace vesko::primitives
