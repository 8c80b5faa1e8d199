#include "value/guest_rational.hpp"

#include <algorithm>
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

// value / divisor for a positive divisor known to divide value.
Result<GuestInt> exactQuotient(const GuestInt& value, const GuestInt& divisor) {
    if (guestIntIsOne(divisor)) return value;
    if (isInline(value) && isInline(divisor)) {
        return guestIntFromInt(GuestIntAccess::inlineValue(value) / GuestIntAccess::inlineValue(divisor));
    }
    Magnitude quotient = VESKO_TRY(magnitudeExactDivide(GuestIntLimbs(value), GuestIntLimbs(divisor)));
    return guestInt(guestIntNegative(value), quotient);
}

// |value| ≈ mantissa × 10000^exponent from the three leading limbs: the top limb is at least 1,
// so the dropped limbs change the value by less than one part in 10^8.
struct LeadingEstimate {
    double mantissa = 0;
    std::int64_t exponent = 0;
};

LeadingEstimate leadingEstimate(const GuestInt& value) {
    GuestIntLimbs limbs(value);
    const std::size_t kept = std::min<std::size_t>(limbs.size(), 3);
    LeadingEstimate estimate{0, static_cast<std::int64_t>(limbs.size() - kept)};
    for (std::size_t position = limbs.size(); position-- > limbs.size() - kept;) {
        estimate.mantissa = estimate.mantissa * limbBase + static_cast<double>(limbs[position]);
    }
    return estimate;
}

// The order of |a|·|b| against |c|·|d| (all nonzero) when the leading limbs decide it for
// certain; 0 when the two products are too close to tell.
int estimateProductOrder(const GuestInt& a, const GuestInt& b, const GuestInt& c, const GuestInt& d) {
    const LeadingEstimate ea = leadingEstimate(a), eb = leadingEstimate(b);
    const LeadingEstimate ec = leadingEstimate(c), ed = leadingEstimate(d);
    // Each mantissa lies in 1..10^12, so the ratio of the mantissa products lies in 10^-24..10^24.
    const std::int64_t shift = ea.exponent + eb.exponent - ec.exponent - ed.exponent;
    if (shift > 6) return 1;
    if (shift < -6) return -1;
    double ratio = ea.mantissa * eb.mantissa / (ec.mantissa * ed.mantissa);
    for (std::int64_t step = 0; step < shift; ++step) ratio *= static_cast<double>(limbBase);
    for (std::int64_t step = 0; step > shift; --step) ratio /= static_cast<double>(limbBase);
    // Both estimates are within about 2 × 10^-8 of the true products; keep a wide margin.
    constexpr double margin = 1e-6;
    if (ratio > 1 + margin) return 1;
    if (ratio < 1 - margin) return -1;
    return 0;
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

// The operations below work on canonical operands and divide out common factors before they
// multiply (Henrici's method), so their gcds run on numbers half the size of the cross products
// and the result needs no further reduction. Canonical form is unique, so the result is the
// record that forming the full cross products and normalising them would give.
Result<GuestRational> rationalAdd(const GuestRational& left, const GuestRational& right) {
    const GuestInt common = VESKO_TRY(guestIntGcd(left.denominator, right.denominator));
    if (guestIntIsOne(common)) {
        // Coprime denominators: a·d + c·b shares no factor with b·d.
        GuestInt numerator = guestIntAdd(guestIntMultiply(left.numerator, right.denominator),
                                         guestIntMultiply(right.numerator, left.denominator));
        if (guestIntIsZero(numerator)) return rationalFromInt(guestIntZero());
        return GuestRational{std::move(numerator), guestIntMultiply(left.denominator, right.denominator)};
    }
    const GuestInt leftPart = VESKO_TRY(exactQuotient(left.denominator, common));
    const GuestInt rightPart = VESKO_TRY(exactQuotient(right.denominator, common));
    GuestInt sum = guestIntAdd(guestIntMultiply(left.numerator, rightPart),
                               guestIntMultiply(right.numerator, leftPart));
    if (guestIntIsZero(sum)) return rationalFromInt(guestIntZero());
    // Only factors of `common` can remain shared between the sum and the denominator.
    const GuestInt rest = VESKO_TRY(guestIntGcd(sum, common));
    GuestInt numerator = VESKO_TRY(exactQuotient(sum, rest));
    GuestInt denominator = guestIntMultiply(leftPart, VESKO_TRY(exactQuotient(right.denominator, rest)));
    return GuestRational{std::move(numerator), std::move(denominator)};
}

Result<GuestRational> rationalSubtract(const GuestRational& left, const GuestRational& right) {
    return rationalAdd(left, GuestRational{guestIntNegate(right.numerator), right.denominator});
}

Result<GuestRational> rationalMultiply(const GuestRational& left, const GuestRational& right) {
    if (guestIntIsZero(left.numerator) || guestIntIsZero(right.numerator)) return rationalFromInt(guestIntZero());
    // Each numerator is already coprime to its own denominator; cancel it against the other one.
    const GuestInt leftCross = VESKO_TRY(guestIntGcd(left.numerator, right.denominator));
    const GuestInt rightCross = VESKO_TRY(guestIntGcd(right.numerator, left.denominator));
    GuestInt numerator = guestIntMultiply(VESKO_TRY(exactQuotient(left.numerator, leftCross)),
                                          VESKO_TRY(exactQuotient(right.numerator, rightCross)));
    GuestInt denominator = guestIntMultiply(VESKO_TRY(exactQuotient(left.denominator, rightCross)),
                                            VESKO_TRY(exactQuotient(right.denominator, leftCross)));
    return GuestRational{std::move(numerator), std::move(denominator)};
}

Result<GuestRational> rationalDivide(const GuestRational& left, const GuestRational& right) {
    if (guestIntIsZero(right.numerator)) return fail("E313 division by zero");
    // The reciprocal of a canonical record, with the sign moved to its numerator, is canonical.
    GuestRational reciprocal{right.denominator, right.numerator};
    if (guestIntNegative(right.numerator)) {
        reciprocal = {guestIntNegate(right.denominator), guestIntNegate(right.numerator)};
    }
    return rationalMultiply(left, reciprocal);
}

// Both denominators are positive, so the order is that of the cross products; they are formed
// only when the leading limbs cannot tell them apart.
int rationalCompare(const GuestRational& left, const GuestRational& right) {
    const bool leftNegative = guestIntNegative(left.numerator);
    const bool rightNegative = guestIntNegative(right.numerator);
    if (leftNegative != rightNegative) return leftNegative ? -1 : 1;
    if (guestIntIsZero(left.numerator) || guestIntIsZero(right.numerator)) {
        return guestIntCompare(left.numerator, right.numerator);
    }
    int order = estimateProductOrder(left.numerator, right.denominator, right.numerator, left.denominator);
    if (order == 0) {
        order = guestIntCompare(guestIntMultiply(guestIntAbs(left.numerator), right.denominator),
                                guestIntMultiply(guestIntAbs(right.numerator), left.denominator));
    }
    return leftNegative ? -order : order;
}

bool rationalEqual(const GuestRational& left, const GuestRational& right) {
    return guestIntEqual(left.numerator, right.numerator) && guestIntEqual(left.denominator, right.denominator);
}

}  // namespace vesko::value
