// Normal form, comparison, addition and subtraction of magnitudes (also on wide limbs).
#include "value/magnitude.hpp"

#include <algorithm>

#include "value/magnitude_wide.hpp"

namespace vesko::value {
namespace {

// Length of `limbs` without its high zero limbs; 0 only for the empty array.
std::size_t significantLength(MagnitudeView limbs) {
    // Stops at one limb, so an all-zero array such as [0, 0] keeps length 1; only an empty span
    // gives 0.
    std::size_t length = limbs.size();
    while (length > 1 && limbs[length - 1] == 0) --length;
    return length;
}

// A view into the caller's limbs, nothing copied.
MagnitudeView significant(MagnitudeView limbs) { return limbs.first(significantLength(limbs)); }

// Column addition and subtraction, shared by base-10000 and wide limbs.
template <Limb base>
Magnitude addInBase(MagnitudeView left, MagnitudeView right) {
    std::size_t positions = std::max(left.size(), right.size());
    Magnitude result;
    // One spare slot for a final carry.
    result.reserve(positions + 1);
    Limb carry = 0;
    for (std::size_t position = 0; position < positions; ++position) {
        Limb sum = (position < left.size() ? left[position] : 0) +
                   (position < right.size() ? right[position] : 0) + carry;
        // A column sum is at most 2 × (base − 1) + 1, so the carry is 0 or 1; for example, 9999 +
        // 1 + 0 = 10000 gives limb 0 and carry 1.
        carry = sum >= base ? 1 : 0;
        result.push_back(sum - carry * base);
    }
    // For example, [9999] + [1] becomes [0, 1].
    if (carry > 0) result.push_back(carry);
    return trimMagnitude(std::move(result));
}

template <Limb base>
Magnitude subtractInBase(MagnitudeView left, MagnitudeView right) {
    Magnitude result;
    result.reserve(left.size());
    Limb borrow = 0;
    for (std::size_t position = 0; position < left.size(); ++position) {
        // The difference is at least −base, so one added base brings it back into 0..base−1; for
        // example, 3 − 5 − 0 = −2 gives borrow 1 and limb 9998 in base 10000.
        Limb difference = left[position] - (position < right.size() ? right[position] : 0) - borrow;
        borrow = difference < 0 ? 1 : 0;
        result.push_back(difference + borrow * base);
    }
    // A smaller left leaves a borrow or unread nonzero limbs of right: no caller may ask for that.
    if (borrow != 0 || !magnitudeIsZero(right.subspan(std::min(left.size(), right.size())))) {
        raiseFault("magnitude subtraction below zero");
    }
    return trimMagnitude(std::move(result));
}

}  // namespace

Magnitude normalizeMagnitude(MagnitudeView limbs) {
    // An empty input copies nothing, and the next line turns it into [0].
    Magnitude result(limbs.begin(), limbs.begin() + static_cast<std::ptrdiff_t>(significantLength(limbs)));
    if (result.empty()) result.push_back(0);
    return result;
}

Magnitude trimMagnitude(Magnitude&& limbs) {
    while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
    if (limbs.empty()) limbs.push_back(0);
    // Moves the caller's buffer into the result, so no limb is copied.
    return std::move(limbs);
}

Magnitude magnitudeZero() { return Magnitude{0}; }

bool magnitudeIsZero(MagnitudeView limbs) {
    MagnitudeView kept = significant(limbs);
    return kept.empty() || (kept.size() == 1 && kept[0] == 0);
}

int magnitudeCompare(MagnitudeView left, MagnitudeView right) {
    MagnitudeView a = significant(left);
    MagnitudeView b = significant(right);
    // The empty array counts as the one limb 0.
    std::size_t lengthA = std::max<std::size_t>(a.size(), 1);
    std::size_t lengthB = std::max<std::size_t>(b.size(), 1);
    // Once high zeros are dropped, a longer array has a nonzero top limb and is therefore the
    // larger value.
    if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
    // Compares from the most significant limb downward; the first differing limb decides.
    for (std::size_t position = lengthA; position-- > 0;) {
        Limb limbA = position < a.size() ? a[position] : 0;
        Limb limbB = position < b.size() ? b[position] : 0;
        if (limbA != limbB) return limbA < limbB ? -1 : 1;
    }
    return 0;
}

Magnitude magnitudeAdd(MagnitudeView left, MagnitudeView right) { return addInBase<limbBase>(left, right); }

Magnitude magnitudeSubtract(MagnitudeView left, MagnitudeView right) { return subtractInBase<limbBase>(left, right); }

// The same column code as above, run in the wide base for callers working on packed limbs.
Magnitude wideAdd(MagnitudeView left, MagnitudeView right) { return addInBase<wideBase>(left, right); }

Magnitude wideSubtract(MagnitudeView left, MagnitudeView right) { return subtractInBase<wideBase>(left, right); }

Magnitude magnitudeOfUnsigned(unsigned __int128 value) {
    Magnitude limbs;
    // A do-while loop, so a value of 0 still yields [0]; for example, 123456789 gives [6789, 2345,
    // 1].
    do {
        limbs.push_back(static_cast<Limb>(value % limbBase));
        value /= limbBase;
    } while (value != 0);
    return limbs;
}

}  // namespace vesko::value
