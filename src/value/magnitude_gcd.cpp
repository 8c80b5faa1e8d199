// Greatest common divisor of magnitudes: Euclid's remainder sequence, taken several steps at a
// time (Lehmer). The leading limbs of both numbers predict the next quotients of the sequence;
// as long as the prediction is certain, the steps are folded into one 2 × 2 cofactor matrix that
// is then applied to the full numbers in one pass. The divisor is the one Euclid reaches.
#include <numeric>
#include <utility>

#include "value/magnitude.hpp"

namespace vesko::value {
namespace {

// Leading limbs used for the prediction; their value stays below 10^12, so every cofactor and
// every cofactor × limb product fits a machine integer with room to spare.
constexpr std::size_t predictionLimbs = 3;

struct Cofactors {
    std::int64_t a = 1, b = 0, c = 0, d = 1;
};

std::int64_t leadingValue(const Magnitude& limbs, std::size_t top) {
    std::int64_t value = 0;
    for (std::size_t position = top; position-- > top - predictionLimbs;) {
        value = value * limbBase + (position < limbs.size() ? limbs[position] : 0);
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

// The cofactors of as many Euclid steps as the leading limbs decide for certain (Knuth's
// algorithm L): a step is certain when both bounds of the true quotient agree. The identity
// matrix when not even one is certain.
Cofactors predictSteps(std::int64_t x, std::int64_t y) {
    Cofactors m;
    while (y + m.c > 0 && y + m.d > 0 && x + m.a >= 0 && x + m.b >= 0) {
        std::int64_t q = smallQuotient(x + m.a, y + m.c);
        // The other bound has the same quotient exactly when its remainder lies in 0..divisor-1.
        std::int64_t otherRest = (x + m.b) - q * (y + m.d);
        if (otherRest < 0 || otherRest >= y + m.d) break;
        m = {m.c, m.d, m.a - q * m.c, m.b - q * m.d};
        x = std::exchange(y, x - q * y);
    }
    return m;
}

// first × `left` + second × `right`, known to be a non-negative value.
Magnitude combine(const Magnitude& left, const Magnitude& right, std::int64_t first, std::int64_t second) {
    Magnitude result(left.size(), 0);
    std::int64_t carry = 0;
    for (std::size_t position = 0; position < left.size(); ++position) {
        std::int64_t rightLimb = position < right.size() ? right[position] : 0;
        std::int64_t total = first * left[position] + second * rightLimb + carry;
        carry = total / limbBase;
        std::int64_t limb = total % limbBase;
        if (limb < 0) {
            limb += limbBase;
            --carry;
        }
        result[position] = limb;
    }
    if (carry != 0) raiseFault("gcd cofactors left a carry");
    return trimMagnitude(std::move(result));
}

std::uint64_t valueOf(const Magnitude& limbs) {
    std::uint64_t value = 0;
    for (std::size_t position = limbs.size(); position-- > 0;) value = value * limbBase + static_cast<std::uint64_t>(limbs[position]);
    return value;
}

}  // namespace

Result<Magnitude> magnitudeGcd(MagnitudeView left, MagnitudeView right) {
    Magnitude a = normalizeMagnitude(left);
    Magnitude b = normalizeMagnitude(right);
    if (magnitudeCompare(a, b) < 0) std::swap(a, b);
    // Invariant: a >= b, both in normal form.
    while (!magnitudeIsZero(b)) {
        if (a.size() <= 4) return magnitudeOfUnsigned(std::gcd(valueOf(a), valueOf(b)));
        Cofactors m;
        if (a.size() - b.size() < 2) m = predictSteps(leadingValue(a, a.size()), leadingValue(b, a.size()));
        if (m.b == 0) {
            MagnitudeDivision division = VESKO_TRY(magnitudeDivide(a, b));
            a = std::exchange(b, std::move(division.remainder));
            continue;
        }
        Magnitude nextA = combine(a, b, m.a, m.b);
        b = combine(a, b, m.c, m.d);
        a = std::move(nextA);
    }
    return a;
}

}  // namespace vesko::value
