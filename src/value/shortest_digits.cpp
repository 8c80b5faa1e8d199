// Shortest digits by the interval method of Ryu (Adams, 2018): the value's rounding interval is
// scaled by a power of ten using 125-bit approximations of powers of five, exact enough that the
// digits removed from its three points (lower bound, value, upper bound) decide the result; the
// few cases where an endpoint or the value lands exactly on a decimal are tracked by divisibility.
#include "value/shortest_digits.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace vesko::value {
namespace {

using Wide = unsigned __int128;

constexpr int fractionBits = 52;
constexpr int exponentBias = 1023;
constexpr int powerFiveBits = 125;
constexpr int powerFiveCount = 326;         // 5^0 .. 5^325: the powers the negative exponents need
constexpr int inversePowerFiveCount = 342;  // 5^-0 .. 5^-341: the powers the positive exponents need

// Exact unsigned integer of 1024 bits; used only to build the power-of-five tables once.
struct TableInteger {
    std::array<std::uint64_t, 16> words{};

    int bitLength() const {
        for (int index = static_cast<int>(words.size()) - 1; index >= 0; --index) {
            if (words[index] != 0) return index * 64 + 64 - std::countl_zero(words[index]);
        }
        return 0;
    }
    void multiplyByFive() {
        std::uint64_t carry = 0;
        for (auto& word : words) {
            Wide product = static_cast<Wide>(word) * 5 + carry;
            word = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
    }
    void doubleAndAdd(bool bit) {
        std::uint64_t carry = bit ? 1 : 0;
        for (auto& word : words) {
            std::uint64_t next = word >> 63;
            word = (word << 1) | carry;
            carry = next;
        }
    }
    bool atLeast(const TableInteger& other) const {
        for (int index = static_cast<int>(words.size()) - 1; index >= 0; --index) {
            if (words[index] != other.words[index]) return words[index] > other.words[index];
        }
        return true;
    }
    void subtract(const TableInteger& other) {
        std::uint64_t borrow = 0;
        for (std::size_t index = 0; index < words.size(); ++index) {
            Wide difference = static_cast<Wide>(words[index]) - other.words[index] - borrow;
            words[index] = static_cast<std::uint64_t>(difference);
            borrow = static_cast<std::uint64_t>(difference >> 64) != 0 ? 1 : 0;
        }
    }
    // The 128 bits starting at bit `shift` (a negative shift moves the value up).
    Wide window(int shift) const {
        Wide result = 0;
        for (int bit = 127; bit >= 0; --bit) {
            int source = shift + bit;
            bool set = source >= 0 && source < 1024 && ((words[source / 64] >> (source % 64)) & 1) != 0;
            result = (result << 1) | (set ? 1 : 0);
        }
        return result;
    }
};

struct PowerFiveTables {
    // 5^i scaled to exactly 125 bits (truncated).
    std::array<Wide, powerFiveCount> powers;
    // floor(2^(bitLength(5^i) - 1 + 125) / 5^i) + 1: 5^-i scaled to 125 bits, rounded up.
    std::array<Wide, inversePowerFiveCount> inverses;
};

Wide inverseOf(const TableInteger& power) {
    int shift = power.bitLength() - 1 + powerFiveBits;
    TableInteger remainder;
    Wide quotient = 0;
    for (int bit = shift; bit >= 0; --bit) {
        remainder.doubleAndAdd(bit == shift);
        quotient <<= 1;
        if (remainder.atLeast(power)) {
            remainder.subtract(power);
            quotient |= 1;
        }
    }
    return quotient + 1;
}

PowerFiveTables buildTables() {
    PowerFiveTables tables{};
    TableInteger power;
    power.words[0] = 1;
    for (int index = 0; index < inversePowerFiveCount; ++index) {
        if (index < powerFiveCount) tables.powers[index] = power.window(power.bitLength() - powerFiveBits);
        tables.inverses[index] = inverseOf(power);
        power.multiplyByFive();
    }
    return tables;
}

const PowerFiveTables& powerFiveTables() {
    static const PowerFiveTables tables = buildTables();
    return tables;
}

// ceil(log2(5^e)) for 1 <= e <= 3528; 1 for e = 0.
int powerFiveBitLength(int e) { return static_cast<int>((static_cast<std::uint32_t>(e) * 1217359) >> 19) + 1; }
// floor(log10(2^e)) for 0 <= e <= 1650.
int floorLog10PowerTwo(int e) { return static_cast<int>((static_cast<std::uint32_t>(e) * 78913) >> 18); }
// floor(log10(5^e)) for 0 <= e <= 2620.
int floorLog10PowerFive(int e) { return static_cast<int>((static_cast<std::uint32_t>(e) * 732923) >> 20); }

int powerFiveFactor(std::uint64_t value) {
    int count = 0;
    while (value % 5 == 0) {
        value /= 5;
        ++count;
    }
    return count;
}
bool multipleOfPowerFive(std::uint64_t value, int exponent) { return powerFiveFactor(value) >= exponent; }
bool multipleOfPowerTwo(std::uint64_t value, int exponent) {
    return (value & ((std::uint64_t{1} << exponent) - 1)) == 0;
}

// (m × multiplier) >> shift, for a 125-bit multiplier and shift >= 64.
std::uint64_t multiplyShift(std::uint64_t m, Wide multiplier, int shift) {
    Wide low = static_cast<Wide>(m) * static_cast<std::uint64_t>(multiplier);
    Wide high = static_cast<Wide>(m) * static_cast<std::uint64_t>(multiplier >> 64);
    return static_cast<std::uint64_t>(((low >> 64) + high) >> (shift - 64));
}

// The scaled interval: vm < vr < vp (lower bound, value, upper bound), each times 10^-e10.
struct ScaledInterval {
    std::uint64_t lower, value, upper;
    int e10;
    bool lowerIsTrailingZeros = false;
    bool valueIsTrailingZeros = false;
};

ScaledInterval scaleInterval(std::uint64_t m2, int e2, bool acceptBounds, std::uint64_t lowerShift) {
    const auto& tables = powerFiveTables();
    const std::uint64_t mv = 4 * m2;
    ScaledInterval interval{};
    auto scale = [&](Wide multiplier, int shift) {
        interval.value = multiplyShift(mv, multiplier, shift);
        interval.upper = multiplyShift(mv + 2, multiplier, shift);
        interval.lower = multiplyShift(mv - 1 - lowerShift, multiplier, shift);
    };
    if (e2 >= 0) {
        const int q = floorLog10PowerTwo(e2) - (e2 > 3 ? 1 : 0);
        interval.e10 = q;
        const int k = powerFiveBits + powerFiveBitLength(q) - 1;
        scale(tables.inverses[q], -e2 + q + k);
        if (q <= 21) {
            if (mv % 5 == 0) {
                interval.valueIsTrailingZeros = multipleOfPowerFive(mv, q);
            } else if (acceptBounds) {
                interval.lowerIsTrailingZeros = multipleOfPowerFive(mv - 1 - lowerShift, q);
            } else {
                interval.upper -= multipleOfPowerFive(mv + 2, q) ? 1 : 0;
            }
        }
    } else {
        const int q = floorLog10PowerFive(-e2) - (-e2 > 1 ? 1 : 0);
        interval.e10 = q + e2;
        const int i = -e2 - q;
        const int k = powerFiveBitLength(i) - powerFiveBits;
        scale(tables.powers[i], q - k);
        if (q <= 1) {
            interval.valueIsTrailingZeros = true;
            if (acceptBounds) {
                interval.lowerIsTrailingZeros = lowerShift == 1;
            } else {
                --interval.upper;
            }
        } else if (q < 63) {
            interval.valueIsTrailingZeros = multipleOfPowerTwo(mv, q);
        }
    }
    return interval;
}

// Removes digits while the interval still holds a shorter decimal; the exact-endpoint bookkeeping
// decides whether the lower bound itself may be taken and whether a removed tail was exactly 5.
DecimalDigits shortestInInterval(ScaledInterval in, bool acceptBounds) {
    int removed = 0;
    std::uint64_t lastRemovedDigit = 0;
    std::uint64_t output;
    if (in.lowerIsTrailingZeros || in.valueIsTrailingZeros) {
        while (in.upper / 10 > in.lower / 10) {
            in.lowerIsTrailingZeros &= in.lower % 10 == 0;
            in.valueIsTrailingZeros &= lastRemovedDigit == 0;
            lastRemovedDigit = in.value % 10;
            in.value /= 10;
            in.upper /= 10;
            in.lower /= 10;
            ++removed;
        }
        if (in.lowerIsTrailingZeros) {
            while (in.lower % 10 == 0) {
                in.valueIsTrailingZeros &= lastRemovedDigit == 0;
                lastRemovedDigit = in.value % 10;
                in.value /= 10;
                in.upper /= 10;
                in.lower /= 10;
                ++removed;
            }
        }
        // An exact tail of ...5000: round half to even.
        if (in.valueIsTrailingZeros && lastRemovedDigit == 5 && in.value % 2 == 0) lastRemovedDigit = 4;
        bool lowerExcluded = in.value == in.lower && (!acceptBounds || !in.lowerIsTrailingZeros);
        output = in.value + ((lowerExcluded || lastRemovedDigit >= 5) ? 1 : 0);
    } else {
        bool roundUp = false;
        while (in.upper / 10 > in.lower / 10) {
            roundUp = in.value % 10 >= 5;
            in.value /= 10;
            in.upper /= 10;
            in.lower /= 10;
            ++removed;
        }
        output = in.value + ((in.value == in.lower || roundUp) ? 1 : 0);
    }
    int exponent = in.e10 + removed;
    while (output % 10 == 0) {
        output /= 10;
        ++exponent;
    }
    return {output, exponent};
}

}  // namespace

int decimalDigitCount(std::uint64_t significand) {
    int count = 1;
    while (significand >= 10) {
        significand /= 10;
        ++count;
    }
    return count;
}

DecimalDigits shortestDigits(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
    const int biasedExponent = static_cast<int>((bits >> fractionBits) & 0x7ff);
    // Two extra bits of exponent leave room for the interval's half-unit bounds.
    int e2;
    std::uint64_t m2;
    if (biasedExponent == 0) {
        e2 = 1 - exponentBias - fractionBits - 2;
        m2 = fraction;
    } else {
        e2 = biasedExponent - exponentBias - fractionBits - 2;
        m2 = (std::uint64_t{1} << fractionBits) | fraction;
    }
    // Round-to-even reading includes the interval's bounds exactly when the significand is even.
    const bool acceptBounds = (m2 & 1) == 0;
    // At a power of two (other than the smallest normal) the gap below is half the gap above.
    const std::uint64_t lowerShift = (fraction != 0 || biasedExponent <= 1) ? 1 : 0;
    return shortestInInterval(scaleInterval(m2, e2, acceptBounds, lowerShift), acceptBounds);
}

}  // namespace vesko::value
