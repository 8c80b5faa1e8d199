// Products of magnitudes: full, by a machine integer, and the one-limb shift.
#include "value/magnitude.hpp"

namespace vesko::value {
namespace {

// Largest factor for which limb × factor + carry stays inside a signed 64-bit integer.
constexpr std::int64_t largestSmallFactor = INT64_MAX / limbBase;

// Adds the schoolbook products of `left` and `right` into `work` without carrying. Every limb
// product is below 10^8, so a slot can take about 9 × 10^10 of them before it would overflow,
// far more than any operand has limbs.
void accumulateProducts(MagnitudeView left, MagnitudeView right, Limb* work) {
    for (std::size_t i = 0; i < left.size(); ++i) {
        const Limb factor = left[i];
        if (factor == 0) continue;
        Limb* row = work + i;
        for (std::size_t j = 0; j < right.size(); ++j) row[j] += factor * right[j];
    }
}

// Brings every slot of `work` back into 0..9999, carrying upward; the last slot takes the rest.
void propagateCarries(Magnitude& work) {
    Limb carry = 0;
    for (Limb& slot : work) {
        Limb total = slot + carry;
        slot = total % limbBase;
        carry = total / limbBase;
    }
    while (carry > 0) {
        work.push_back(carry % limbBase);
        carry /= limbBase;
    }
}

}  // namespace

Magnitude magnitudeMultiply(MagnitudeView left, MagnitudeView right) {
    if (magnitudeIsZero(left) || magnitudeIsZero(right)) return magnitudeZero();
    Magnitude work(left.size() + right.size() + 1, 0);
    accumulateProducts(left, right, work.data());
    propagateCarries(work);
    return trimMagnitude(std::move(work));
}

Magnitude magnitudeMultiplySmall(MagnitudeView limbs, std::int64_t factor) {
    if (factor < 0 || factor > largestSmallFactor) raiseFault("magnitude factor out of range");
    if (factor == 0 || magnitudeIsZero(limbs)) return magnitudeZero();
    Magnitude result;
    result.reserve(limbs.size() + 4);
    Limb carry = 0;
    for (Limb limb : limbs) {
        Limb total = limb * factor + carry;
        result.push_back(total % limbBase);
        carry = total / limbBase;
    }
    while (carry > 0) {
        result.push_back(carry % limbBase);
        carry /= limbBase;
    }
    return trimMagnitude(std::move(result));
}

Magnitude magnitudeMultiplyAddSmall(MagnitudeView limbs, std::int64_t factor, std::int64_t addend) {
    if (addend < 0 || addend > INT64_MAX - limbBase) raiseFault("magnitude addend out of range");
    Magnitude result = magnitudeMultiplySmall(limbs, factor);
    Limb carry = addend;
    for (std::size_t position = 0; carry > 0; ++position) {
        if (position >= result.size()) result.push_back(0);
        Limb total = result[position] + carry;
        result[position] = total % limbBase;
        carry = total / limbBase;
    }
    return trimMagnitude(std::move(result));
}

Magnitude magnitudeShiftAdd(MagnitudeView limbs, Limb digit) {
    if (digit < 0 || digit >= limbBase) raiseFault("magnitude digit out of range");
    Magnitude result;
    result.reserve(limbs.size() + 1);
    result.push_back(digit);
    result.insert(result.end(), limbs.begin(), limbs.end());
    return trimMagnitude(std::move(result));
}

}  // namespace vesko::value
