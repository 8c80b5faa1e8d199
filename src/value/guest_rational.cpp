#include "value/guest_rational.hpp"

#include <cstdint>
#include <numeric>

#include "value/guest_int_representation.hpp"
#include "value/noncanonical_datum.hpp"

namespace vesko::value {
namespace {

bool isInline(const GuestInt& value) { return GuestIntAccess::isInline(value); }

// Both parts fit a machine word: reduce with machine arithmetic (the inline range is ±2^62, so
// every absolute value and quotient below fits).
GuestRational reduceInline(std::int64_t numerator, std::int64_t denominator) {
    bool negative = (numerator < 0) != (denominator < 0);
    std::int64_t top = numerator < 0 ? -numerator : numerator;
    std::int64_t bottom = denominator < 0 ? -denominator : denominator;
    std::int64_t divisor = std::gcd(top, bottom);
    top /= divisor;
    return {guestIntFromInt(negative ? -top : top), guestIntFromInt(bottom / divisor)};
}

Result<GuestRational> reduceLimbs(const GuestInt& numerator, const GuestInt& denominator) {
    bool negative = guestIntNegative(numerator) != guestIntNegative(denominator);
    GuestIntLimbs top(numerator);
    GuestIntLimbs bottom(denominator);
    Magnitude divisor = VESKO_TRY(magnitudeGcd(top, bottom));
    if (divisor.size() == 1 && divisor[0] == 1) return GuestRational{guestInt(negative, top), guestInt(false, bottom)};
    Magnitude reducedTop = VESKO_TRY(magnitudeExactDivide(top, divisor));
    Magnitude reducedBottom = VESKO_TRY(magnitudeExactDivide(bottom, divisor));
    return GuestRational{guestInt(negative, reducedTop), guestInt(false, reducedBottom)};
}

}  // namespace

Result<GuestRational> normalizeRational(const GuestInt& numerator, const GuestInt& denominator) {
    if (guestIntIsZero(denominator)) return fail(datumFail("rational denominator is zero"));
    if (guestIntIsZero(numerator)) return GuestRational{guestIntZero(), guestIntOne()};
    if (isInline(numerator) && isInline(denominator)) {
        return reduceInline(GuestIntAccess::inlineValue(numerator), GuestIntAccess::inlineValue(denominator));
    }
    return reduceLimbs(numerator, denominator);
}

GuestRational rationalFromInt(const GuestInt& value) { return {value, guestIntOne()}; }

Value valueFromRational(const GuestRational& value) {
    if (guestIntIsOne(value.denominator)) return intValue(value.numerator);
    return rationalValue(value);
}

// Every operation forms the full cross products and normalises once.
Result<GuestRational> rationalAdd(const GuestRational& left, const GuestRational& right) {
    GuestInt numerator = guestIntAdd(guestIntMultiply(left.numerator, right.denominator),
                                     guestIntMultiply(right.numerator, left.denominator));
    return normalizeRational(numerator, guestIntMultiply(left.denominator, right.denominator));
}

Result<GuestRational> rationalSubtract(const GuestRational& left, const GuestRational& right) {
    GuestInt numerator = guestIntSubtract(guestIntMultiply(left.numerator, right.denominator),
                                          guestIntMultiply(right.numerator, left.denominator));
    return normalizeRational(numerator, guestIntMultiply(left.denominator, right.denominator));
}

Result<GuestRational> rationalMultiply(const GuestRational& left, const GuestRational& right) {
    GuestInt numerator = guestIntMultiply(left.numerator, right.numerator);
    return normalizeRational(numerator, guestIntMultiply(left.denominator, right.denominator));
}

Result<GuestRational> rationalDivide(const GuestRational& left, const GuestRational& right) {
    if (guestIntIsZero(right.numerator)) return fail("E313 division by zero");
    GuestInt numerator = guestIntMultiply(left.numerator, right.denominator);
    return normalizeRational(numerator, guestIntMultiply(left.denominator, right.numerator));
}

// Cross multiplication keeps the order because both denominators are positive.
int rationalCompare(const GuestRational& left, const GuestRational& right) {
    return guestIntCompare(guestIntMultiply(left.numerator, right.denominator),
                           guestIntMultiply(right.numerator, left.denominator));
}

bool rationalEqual(const GuestRational& left, const GuestRational& right) {
    return guestIntEqual(left.numerator, right.numerator) && guestIntEqual(left.denominator, right.denominator);
}

}  // namespace vesko::value
