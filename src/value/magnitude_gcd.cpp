// Greatest common divisor of magnitudes: Euclid's remainder sequence, taken several steps at a
// time (Lehmer). The leading digits of both numbers predict the next quotients of the sequence;
// as long as the prediction is certain, the steps are folded into one 2 × 2 cofactor matrix that
// is then applied to the full numbers in one pass. The divisor is the one Euclid reaches. The
// work runs on wide base-10^8 limbs, which are the same numbers regrouped.
#include <numeric>
#include <utility>

#include "value/magnitude.hpp"
#include "value/magnitude_wide.hpp"

namespace vesko::value {
namespace {

// The prediction works on the leading 17 or 18 decimal digits of the larger number (and the
// digits of the smaller one at the same places), so every sum and product in it fits a machine
// integer. Cofactors are kept at most 10^9: a cofactor × wide limb product then stays below
// 10^17, and a combined limb with its carry far below 2^63.
constexpr std::int64_t leadingLimit = 1'000'000'000'000'000'000;
constexpr std::int64_t cofactorLimit = 1'000'000'000;

struct Cofactors {
    std::int64_t a = 1, b = 0, c = 0, d = 1;
};

// The value of the three wide limbs below `top` (missing ones count as zero).
unsigned __int128 leadingLimbs(const Magnitude& limbs, std::size_t top) {
    unsigned __int128 value = 0;
    for (std::size_t position = top; position-- > top - 3;) {
        value = value * wideBase + static_cast<std::uint64_t>(position < limbs.size() ? limbs[position] : 0);
    }
    return value;
}

// floor(x / y) for 0 <= x and 0 < y. Most quotients of a Euclid sequence are 1, 2 or 3, so they
// are found by subtraction before a hardware division is tried.
std::int64_t smallQuotient(std::int64_t x, std::int64_t y) {
    std::int64_t rest = x;
    for (std::int64_t q = 0; q < 4; ++q) {
        if (rest < y) return q;
        rest -= y;
    }
    return x / y;
}

std::int64_t magnitudeOf(std::int64_t value) { return value < 0 ? -value : value; }

// The cofactors of as many Euclid steps as the leading digits decide for certain (Knuth's
// algorithm L): a step is certain when both bounds of the true quotient agree. The identity
// matrix when not even one is certain.
Cofactors predictSteps(std::int64_t x, std::int64_t y) {
    Cofactors m;
    while (y + m.c > 0 && y + m.d > 0 && x + m.a >= 0 && x + m.b >= 0) {
        std::int64_t q = smallQuotient(x + m.a, y + m.c);
        // The other bound has the same quotient exactly when its remainder lies in 0..divisor-1.
        std::int64_t otherRest = (x + m.b) - q * (y + m.d);
        if (otherRest < 0 || otherRest >= y + m.d) break;
        if (q > cofactorLimit) break;
        Cofactors next{m.c, m.d, m.a - q * m.c, m.b - q * m.d};
        if (magnitudeOf(next.c) > cofactorLimit || magnitudeOf(next.d) > cofactorLimit) break;
        m = next;
        x = std::exchange(y, x - q * y);
    }
    return m;
}

// The prediction for a >= b (wide, normal form, b at most one limb shorter): both numbers cut
// to the same leading decimal places.
Cofactors predictFor(const Magnitude& a, const Magnitude& b) {
    const std::size_t top = std::max<std::size_t>(a.size(), 3);
    unsigned __int128 x = leadingLimbs(a, top);
    unsigned __int128 y = leadingLimbs(b, top);
    while (x >= static_cast<unsigned __int128>(leadingLimit)) {
        // Cutting both by the same power of ten keeps the prediction's bounds valid.
        x /= 10;
        y /= 10;
    }
    return predictSteps(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
}

// first × `left` + second × `right` on wide limbs, known to be a non-negative value.
Magnitude combine(const Magnitude& left, const Magnitude& right, std::int64_t first, std::int64_t second) {
    Magnitude result(left.size(), 0);
    std::int64_t carry = 0;
    for (std::size_t position = 0; position < left.size(); ++position) {
        std::int64_t rightLimb = position < right.size() ? right[position] : 0;
        std::int64_t total = first * left[position] + second * rightLimb + carry;
        carry = total / wideBase;
        std::int64_t limb = total % wideBase;
        if (limb < 0) {
            limb += wideBase;
            --carry;
        }
        result[position] = limb;
    }
    if (carry != 0) raiseFault("gcd cofactors left a carry");
    return trimMagnitude(std::move(result));
}

std::uint64_t valueOf(const Magnitude& limbs) {
    std::uint64_t value = 0;
    for (std::size_t position = limbs.size(); position-- > 0;) value = value * wideBase + static_cast<std::uint64_t>(limbs[position]);
    return value;
}

}  // namespace

Result<Magnitude> magnitudeGcd(MagnitudeView left, MagnitudeView right) {
    Magnitude a = trimMagnitude(packWide(left));
    Magnitude b = trimMagnitude(packWide(right));
    if (magnitudeCompare(a, b) < 0) std::swap(a, b);
    // Invariant: a >= b, both wide and in normal form.
    while (!magnitudeIsZero(b)) {
        if (a.size() <= 2) return magnitudeOfUnsigned(std::gcd(valueOf(a), valueOf(b)));
        Cofactors m;
        if (a.size() - b.size() < 2) m = predictFor(a, b);
        if (m.b == 0) {
            a = std::exchange(b, std::move(divideWide(a, b).remainder));
            continue;
        }
        Magnitude nextA = combine(a, b, m.a, m.b);
        b = combine(a, b, m.c, m.d);
        a = std::move(nextA);
    }
    return unpackWide(a);
}

}  // namespace vesko::value
