// Long division and greatest common divisor of magnitudes.
//
// Each quotient limb is the largest q in 0..9999 with divisor × q ≤ the running remainder, which
// is exactly what a search over 0..9999 finds. It is computed here by estimating q from the
// leading limbs of a scaled divisor and correcting the estimate (Knuth's algorithm D), so a
// limb costs one pass over the divisor instead of fourteen trial products. The division runs on
// wide base-10^8 limbs: a wide quotient limb is two base-10000 quotient limbs, the quotient and
// remainder being the same numbers in either base.
#include <algorithm>

#include "value/magnitude.hpp"
#include "value/magnitude_wide.hpp"
#include "value/noncanonical_datum.hpp"

namespace vesko::value {
namespace {

MagnitudeView significant(MagnitudeView limbs) {
    std::size_t length = limbs.size();
    while (length > 1 && limbs[length - 1] == 0) --length;
    return limbs.first(length);
}

// Division by a divisor of one wide limb, 1..99999999.
MagnitudeDivision divideBySmall(MagnitudeView dividend, Limb divisor) {
    Magnitude quotient(dividend.size(), 0);
    Limb remainder = 0;
    for (std::size_t position = dividend.size(); position-- > 0;) {
        Limb current = remainder * wideBase + dividend[position];
        quotient[position] = current / divisor;
        remainder = current % divisor;
    }
    return {trimMagnitude(std::move(quotient)), Magnitude{remainder}};
}

// Scales `limbs` by a factor 1..99999999 into a new array one limb longer.
Magnitude scaled(MagnitudeView limbs, Limb factor) {
    Magnitude result(limbs.size() + 1, 0);
    Limb carry = 0;
    for (std::size_t position = 0; position < limbs.size(); ++position) {
        Limb total = limbs[position] * factor + carry;
        result[position] = total % wideBase;
        carry = total / wideBase;
    }
    result[limbs.size()] = carry;
    return result;
}

// Subtracts q × divisor from window[0..n] in place (window has n + 1 limbs); when the estimate was
// one too large the window goes below zero, the divisor is added back and q lowered by one.
Limb subtractMultiple(Limb* window, MagnitudeView divisor, Limb q) {
    const std::size_t n = divisor.size();
    Limb borrow = 0;
    Limb carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Limb product = divisor[i] * q + carry;
        carry = product / wideBase;
        Limb difference = window[i] - product % wideBase - borrow;
        borrow = difference < 0 ? 1 : 0;
        window[i] = difference + borrow * wideBase;
    }
    Limb top = window[n] - carry - borrow;
    if (top >= 0) {
        window[n] = top;
        return q;
    }
    Limb addCarry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Limb sum = window[i] + divisor[i] + addCarry;
        addCarry = sum >= wideBase ? 1 : 0;
        window[i] = sum - addCarry * wideBase;
    }
    window[n] = top + addCarry;  // the add-back cancels the borrow exactly
    return q - 1;
}

// Divisor of at least two limbs, dividend not below it; both without high zero limbs.
MagnitudeDivision divideLong(MagnitudeView dividend, MagnitudeView divisor) {
    const std::size_t n = divisor.size();
    const std::size_t m = dividend.size() - n;
    // Scaling makes the divisor's top limb at least half the base, so each estimate is at most 2
    // too high. Every product below is under 10^16 and fits a machine integer.
    const Limb factor = wideBase / (divisor[n - 1] + 1);
    Magnitude remainder = scaled(dividend, factor);
    Magnitude scaledDivisorLimbs = scaled(divisor, factor);
    MagnitudeView scaledDivisor = MagnitudeView(scaledDivisorLimbs).first(n);
    const Limb top = scaledDivisor[n - 1];
    const Limb next = scaledDivisor[n - 2];

    Magnitude quotient(m + 1, 0);
    for (std::size_t j = m + 1; j-- > 0;) {
        Limb* window = remainder.data() + j;
        Limb leading = window[n] * wideBase + window[n - 1];
        Limb estimate = leading / top;
        Limb rest = leading % top;
        while (estimate >= wideBase || estimate * next > rest * wideBase + window[n - 2]) {
            --estimate;
            rest += top;
            if (rest >= wideBase) break;
        }
        quotient[j] = estimate == 0 ? 0 : subtractMultiple(window, scaledDivisor, estimate);
    }
    remainder.resize(n);
    Magnitude unscaled = divideBySmall(trimMagnitude(std::move(remainder)), factor).quotient;
    return {trimMagnitude(std::move(quotient)), std::move(unscaled)};
}

}  // namespace

MagnitudeDivision divideWide(MagnitudeView dividend, MagnitudeView divisor) {
    MagnitudeView from = significant(dividend);
    MagnitudeView by = significant(divisor);
    if (magnitudeIsZero(by)) raiseFault("wide division by zero");
    if (magnitudeCompare(from, by) < 0) return MagnitudeDivision{magnitudeZero(), normalizeMagnitude(from)};
    return by.size() == 1 ? divideBySmall(from, by[0]) : divideLong(from, by);
}

Result<MagnitudeDivision> magnitudeDivide(MagnitudeView dividend, MagnitudeView divisor) {
    MagnitudeView by = significant(divisor);
    if (magnitudeIsZero(by)) return fail(datumFail("division by zero"));
    MagnitudeView from = significant(dividend);
    if (magnitudeCompare(from, by) < 0) return MagnitudeDivision{magnitudeZero(), normalizeMagnitude(from)};
    MagnitudeDivision wide = divideWide(packWide(from), packWide(by));
    return MagnitudeDivision{unpackWide(wide.quotient), unpackWide(wide.remainder)};
}

Result<Magnitude> magnitudeExactDivide(MagnitudeView dividend, MagnitudeView divisor) {
    MagnitudeDivision division = VESKO_TRY(magnitudeDivide(dividend, divisor));
    if (!magnitudeIsZero(division.remainder)) return fail(datumFail("non-exact division"));
    return std::move(division.quotient);
}

}  // namespace vesko::value
