// Guest-integer arithmetic against GMP on random operands of 1 to 3000 digits, both signs.
#include <gtest/gtest.h>

#include "guest_int_oracle.hpp"

namespace vesko::value {
namespace {

using testing::fromMpz;
using testing::RandomIntegers;
using testing::toMpz;

// 10000 cases per property, with operands of up to 3000 digits.
constexpr int caseCount = 10000;
constexpr int maxDigits = 3000;

// A result must equal the oracle's and be in the one representation of its value.
void expectSame(const GuestInt& actual, const mpz_class& expected, const char* operation, int index) {
    ASSERT_EQ(toMpz(actual), expected) << operation << " case " << index;
    ASSERT_TRUE(guestIntEqual(actual, fromMpz(expected))) << operation << " case " << index;
    GuestIntLimbs limbs(actual);
    ASSERT_TRUE(limbs.size() == 1 || limbs[limbs.size() - 1] != 0) << operation << " not normal";
    ASSERT_FALSE(guestIntNegative(actual) && guestIntIsZero(actual)) << operation << " negative zero";
}

TEST(GuestIntDifferential, AddSubtractCompareMatchGmp) {
    // Each test uses its own fixed seed, so a failing case index can be reproduced.
    RandomIntegers random(1);
    for (int index = 0; index < caseCount; ++index) {
        GuestInt left = random.next(maxDigits);
        GuestInt right = random.next(maxDigits);
        mpz_class a = toMpz(left), b = toMpz(right);
        expectSame(guestIntAdd(left, right), a + b, "add", index);
        expectSame(guestIntSubtract(left, right), a - b, "subtract", index);
        // guestIntCompare must return exactly -1, 0 or 1, so GMP's sign-only result is mapped onto
        // those three values before comparing.
        ASSERT_EQ(guestIntCompare(left, right), cmp(a, b) < 0 ? -1 : (cmp(a, b) > 0 ? 1 : 0)) << index;
        ASSERT_EQ(guestIntEqual(left, right), a == b) << index;
    }
}

TEST(GuestIntDifferential, MultiplyMatchesGmp) {
    RandomIntegers random(2);
    for (int index = 0; index < caseCount; ++index) {
        GuestInt left = random.next(maxDigits);
        GuestInt right = random.next(maxDigits);
        expectSame(guestIntMultiply(left, right), toMpz(left) * toMpz(right), "multiply", index);
    }
}

TEST(GuestIntDifferential, TruncatingDivideMatchesGmp) {
    RandomIntegers random(3);
    for (int index = 0; index < caseCount; ++index) {
        // A divisor built from a quotient keeps every size of quotient common.
        GuestInt right = random.next(maxDigits / 2);
        if (guestIntIsZero(right)) continue;
        // The added term is a random signed value of the same size as the divisor, so it can be
        // larger than the divisor or negative, and the quotient is not simply the random factor.
        GuestInt left = guestIntAdd(guestIntMultiply(right, random.next(maxDigits / 2)), random.next(maxDigits / 2));
        mpz_class a = toMpz(left), b = toMpz(right), quotient, remainder;
        // tdiv truncates toward zero, and the remainder takes the sign of the dividend;
        // guestIntDivide must give the same pair.
        mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
        auto division = guestIntDivide(left, right);
        // With a nonzero divisor, the division must return a value.
        ASSERT_TRUE(division.has_value()) << index;
        expectSame(division->quotient, quotient, "quotient", index);
        expectSame(division->remainder, remainder, "remainder", index);
    }
}

TEST(GuestIntDifferential, GcdMatchesGmp) {
    RandomIntegers random(4);
    for (int index = 0; index < caseCount; ++index) {
        // A shared factor makes nontrivial divisors common.
        GuestInt common = random.next(300);
        // Both operands are multiples of `common`, which has up to 300 digits, so their gcd is at
        // least that large.
        GuestInt left = guestIntMultiply(common, random.next(maxDigits / 4));
        GuestInt right = guestIntMultiply(common, random.next(maxDigits / 4));
        auto divisor = guestIntGcd(left, right);
        ASSERT_TRUE(divisor.has_value()) << index;
        expectSame(*divisor, gcd(toMpz(left), toMpz(right)), "gcd", index);
    }
}

TEST(GuestIntDifferential, ToIntMatchesGmpAroundTheMachineRange) {
    RandomIntegers random(5);
    const mpz_class lowest("-9223372036854775808"), highest("9223372036854775807");
    for (int index = 0; index < caseCount; ++index) {
        // Values near ±2^62 and ±2^63, where the inline form and the machine range end.
        mpz_class base = (random.engine()() % 2 == 0) ? mpz_class(1) << 62 : mpz_class(1) << 63;
        // The offset is uniform in -1000..1000, which covers both sides of each boundary.
        mpz_class offset = static_cast<long>(random.engine()() % 2001) - 1000;
        mpz_class value = (random.engine()() % 2 == 0 ? base : mpz_class(-base)) + offset;
        auto converted = guestIntToInt(fromMpz(value));
        // Values outside the int64 range must fail to convert; values inside it must convert
        // exactly.
        if (value < lowest || value > highest) {
            ASSERT_FALSE(converted.has_value()) << value.get_str();
        } else {
            ASSERT_TRUE(converted.has_value()) << value.get_str();
            ASSERT_EQ(mpz_class(std::to_string(*converted)), value);
        }
        // The value converted back is checked for normal form as well. When conversion failed, 0
        // is used so that the check still runs.
        expectSame(guestIntFromInt(converted.value_or(0)), mpz_class(std::to_string(converted.value_or(0))),
                   "fromInt", index);
    }
}

}  // namespace
}  // namespace vesko::value
