// Products of magnitudes: full, by a machine integer, and the one-limb shift.
//
// The full product equals the schoolbook product limb for limb; large operands are split so that
// fewer limb products are needed (the product of two integers does not depend on the method).
// Full products are formed on wide base-10^8 limbs, a quarter of the limb products.
#include "value/magnitude.hpp"

#include <algorithm>

#include "value/magnitude_wide.hpp"

namespace vesko::value {
namespace {

// Largest factor for which limb × factor + carry stays inside a signed 64-bit integer.
constexpr std::int64_t largestSmallFactor = INT64_MAX / limbBase;

// Below this many limbs in the shorter operand the schoolbook product is faster.
constexpr std::size_t splitThreshold = 40;

// Adds the schoolbook products of wide limbs `left` and `right` into `work` without carrying.
// Every limb product is below 10^16, so a slot can take 900 of them before it would overflow;
// it receives at most as many as the shorter operand has limbs, below `splitThreshold`.
void accumulateProducts(MagnitudeView left, MagnitudeView right, Limb* work) {
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Wide limbs fit 32 bits: the narrow operands let the compiler use packed 32 × 32 → 64 products.
        const auto factor = static_cast<std::uint32_t>(left[i]);
        if (factor == 0) continue;
        Limb* row = work + i;
        for (std::size_t j = 0; j < right.size(); ++j) {
            row[j] += static_cast<Limb>(std::uint64_t{factor} * static_cast<std::uint32_t>(right[j]));
        }
    }
}

// Brings every slot of `work` back into 0..9999, carrying upward; the last slot takes the rest.
void propagateCarries(Magnitude& work) {
    Limb carry = 0;
    for (Limb& slot : work) {
        Limb total = slot + carry;
        slot = total % wideBase;
        carry = total / wideBase;
    }
    while (carry > 0) {
        work.push_back(carry % wideBase);
        carry /= wideBase;
    }
}

MagnitudeView withoutHighZeros(MagnitudeView limbs) {
    while (!limbs.empty() && limbs.back() == 0) limbs = limbs.first(limbs.size() - 1);
    return limbs;
}

Magnitude schoolbookProduct(MagnitudeView left, MagnitudeView right) {
    Magnitude work(left.size() + right.size() + 1, 0);
    accumulateProducts(left, right, work.data());
    propagateCarries(work);
    return trimMagnitude(std::move(work));
}

// Adds `addend` into `target` from limb `offset` on; `target` is long enough for the sum.
void addShifted(Magnitude& target, const Magnitude& addend, std::size_t offset) {
    Limb carry = 0;
    std::size_t position = offset;
    for (Limb limb : addend) {
        Limb sum = target[position] + limb + carry;
        carry = sum >= wideBase ? 1 : 0;
        target[position++] = sum - carry * wideBase;
    }
    for (; carry > 0; ++position) {
        Limb sum = target[position] + carry;
        carry = sum >= wideBase ? 1 : 0;
        target[position] = sum - carry * wideBase;
    }
}

// The same product as the schoolbook method, with fewer limb products on large operands:
// Karatsuba's three half-size products, or slices of the longer operand when sizes differ.
Magnitude product(MagnitudeView left, MagnitudeView right) {
    left = withoutHighZeros(left);
    right = withoutHighZeros(right);
    if (left.empty() || right.empty()) return magnitudeZero();
    if (left.size() < right.size()) std::swap(left, right);
    if (right.size() < splitThreshold) return schoolbookProduct(left, right);
    Magnitude result(left.size() + right.size() + 1, 0);
    const std::size_t half = (left.size() + 1) / 2;
    if (right.size() <= half) {
        // Unbalanced: multiply slices of the longer operand by the shorter one.
        for (std::size_t offset = 0; offset < left.size(); offset += right.size()) {
            MagnitudeView slice = left.subspan(offset, std::min(right.size(), left.size() - offset));
            addShifted(result, product(slice, right), offset);
        }
        return trimMagnitude(std::move(result));
    }
    MagnitudeView leftLow = left.first(half), leftHigh = left.subspan(half);
    MagnitudeView rightLow = right.first(half), rightHigh = right.subspan(half);
    Magnitude low = product(leftLow, rightLow);
    Magnitude high = product(leftHigh, rightHigh);
    Magnitude middle = product(wideAdd(leftLow, leftHigh), wideAdd(rightLow, rightHigh));
    middle = wideSubtract(wideSubtract(middle, low), high);
    addShifted(result, low, 0);
    addShifted(result, middle, half);
    addShifted(result, high, 2 * half);
    return trimMagnitude(std::move(result));
}

}  // namespace

Magnitude magnitudeMultiply(MagnitudeView left, MagnitudeView right) {
    if (magnitudeIsZero(left) || magnitudeIsZero(right)) return magnitudeZero();
    return unpackWide(product(packWide(left), packWide(right)));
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
