// Guest integers: sign rules, the one representation of each value, and machine-integer bounds.
#include "value/guest_int.hpp"

#include <gtest/gtest.h>

#include "guest_int_oracle.hpp"

namespace vesko::value {
namespace {

using testing::fromDecimal;
using testing::toMpz;

// Shorthand that builds a guest integer from a machine integer, so the case tables below can be
// written as int64 literals.
GuestInt n(std::int64_t value) { return guestIntFromInt(value); }

// Copies the limbs out through GuestIntLimbs into a plain Magnitude, lowest limb first, so
// EXPECT_EQ can compare the representation whatever form the value is stored in.
Magnitude limbsOf(const GuestInt& value) {
    GuestIntLimbs limbs(value);
    return Magnitude(limbs.begin(), limbs.end());
}

TEST(GuestInt, ConstructorNormalisesAndClearsTheSignOfZero) {
    // Zero spelled as one zero limb, no limbs or two zero limbs, each with the negative flag set,
    // must all come out as the single nonnegative {0}. Otherwise equality and rendering could see
    // more than one zero.
    for (const Magnitude& zero : {Magnitude{0}, Magnitude{}, Magnitude{0, 0}}) {
        GuestInt value = guestInt(true, zero);
        EXPECT_FALSE(guestIntNegative(value));
        EXPECT_EQ(limbsOf(value), (Magnitude{0}));
    }
    // Only the high zero limb is dropped: 7 followed by a zero limb is just 7.
    EXPECT_EQ(limbsOf(guestInt(false, Magnitude{7, 0})), (Magnitude{7}));
    // Limbs are base 10000 and least significant first, so 123456789 splits into 6789, 2345 and 1.
    EXPECT_EQ(limbsOf(n(123456789)), (Magnitude{6789, 2345, 1}));
    // One past INT64_MAX, so this value cannot come from n() and goes through the decimal oracle
    // instead.
    EXPECT_EQ(limbsOf(fromDecimal("9223372036854775808")), (Magnitude{5808, 5477, 368, 3372, 922}));
}

TEST(GuestInt, KeepsNoReferenceToTheCallersLimbs) {
    Magnitude limbs = {1, 2, 3, 4, 5, 6};
    GuestInt value = guestInt(false, limbs);
    // Changing the caller's vector after construction must leave the stored value untouched.
    limbs[0] = 9;
    EXPECT_EQ(limbsOf(value), (Magnitude{1, 2, 3, 4, 5, 6}));
}

TEST(GuestInt, SignOperations) {
    // Negating zero must not produce a negative zero.
    EXPECT_FALSE(guestIntNegative(guestIntNegate(n(0))));
    EXPECT_TRUE(guestIntNegative(guestIntNegate(n(5))));
    EXPECT_TRUE(guestIntEqual(guestIntNegate(guestIntNegate(n(5))), n(5)));
    // The absolute value of -10000 needs two limbs, {0, 1}.
    EXPECT_EQ(limbsOf(guestIntAbs(n(-10000))), (Magnitude{0, 1}));
    GuestInt big = fromDecimal("-123456789012345678901234567890");
    EXPECT_EQ(toMpz(guestIntAbs(big)), mpz_class("123456789012345678901234567890"));
    EXPECT_TRUE(guestIntIsOne(n(1)));
    // 10001 has a low limb of 1, so the check must look at more than the lowest limb. -1 has the
    // same limb as 1 and differs only in sign.
    for (std::int64_t notOne : {-1, 0, 10001}) EXPECT_FALSE(guestIntIsOne(n(notOne)));
    EXPECT_TRUE(guestIntIsZero(guestIntZero()));
    EXPECT_TRUE(guestIntIsOne(guestIntOne()));
}

struct ArithmeticCase {
    std::int64_t left;
    std::int64_t right;
    std::int64_t expected;
};

TEST(GuestInt, AdditionSubtractionAndMultiplicationSigns) {
    // Each table covers the case where opposite signs cancel to zero and a carry or borrow across
    // the limb boundary, for example 9999 + 1 = 10000.
    const std::vector<ArithmeticCase> sums = {{5, -3, 2}, {-5, 3, -2}, {3, -5, -2}, {-3, 5, 2},
                                              {7, -7, 0}, {-7, 7, 0},  {0, -4, -4}, {0, 0, 0},
                                              {9999, 1, 10000}};
    for (const auto& c : sums) {
        GuestInt sum = guestIntAdd(n(c.left), n(c.right));
        EXPECT_TRUE(guestIntEqual(sum, n(c.expected))) << c.left << " + " << c.right;
        // Whatever path produced it, a zero result must not carry the negative flag.
        EXPECT_FALSE(guestIntNegative(sum) && guestIntIsZero(sum));
    }
    const std::vector<ArithmeticCase> differences = {{10000, 1, 9999}, {0, 0, 0}, {0, 3, -3}};
    for (const auto& c : differences) EXPECT_TRUE(guestIntEqual(guestIntSubtract(n(c.left), n(c.right)), n(c.expected)));
    // Zero products with one negative operand check the sign rule on zero; -2 * -3 checks that two
    // negatives give a positive.
    const std::vector<ArithmeticCase> products = {{-3, 0, 0}, {0, -3, 0}, {-2, -3, 6}, {-2, 3, -6}};
    for (const auto& c : products) {
        GuestInt product = guestIntMultiply(n(c.left), n(c.right));
        EXPECT_TRUE(guestIntEqual(product, n(c.expected)));
        EXPECT_FALSE(guestIntNegative(product) && guestIntIsZero(product));
    }
}

TEST(GuestInt, ComparisonAndEquality) {
    // The expected field holds the comparison's sign, -1, 0 or 1. The 10000 against 9999 case
    // compares operands with different limb counts.
    const std::vector<ArithmeticCase> cases = {{0, -1, 1}, {-1, 0, -1}, {-2, -3, 1}, {-3, -2, -1}, {0, 0, 0}, {10000, 9999, 1}};
    for (const auto& c : cases) EXPECT_EQ(guestIntCompare(n(c.left), n(c.right)), c.expected);
    EXPECT_TRUE(guestIntEqual(n(0), n(0)));
    EXPECT_FALSE(guestIntEqual(n(5), n(-5)));
    EXPECT_TRUE(guestIntEqual(n(10000), n(10000)));
    GuestInt huge = fromDecimal("-100000000000000000000000000000");
    // A 30-digit negative value must order below INT64_MIN in both argument orders, checking
    // comparison between the two representations.
    EXPECT_EQ(guestIntCompare(huge, n(INT64_MIN)), -1);
    EXPECT_EQ(guestIntCompare(n(INT64_MIN), huge), 1);
}

// Where the inline form ends (±2^62) and where the machine range ends (±2^63), results must not
// depend on which representation an operand or result takes.
TEST(GuestInt, ResultsCrossTheInlineBoundaryExactly) {
    const mpz_class edge = mpz_class(1) << 62;
    // Each value lies one step from the edge, so adding or subtracting 1 moves the result across
    // it. For example, (2^62 - 1) + 1 = 2^62.
    for (const mpz_class& value : {mpz_class(edge - 1), mpz_class(edge), mpz_class(-edge), mpz_class(-edge - 1)}) {
        GuestInt guest = testing::fromMpz(value);
        EXPECT_EQ(toMpz(guestIntNegate(guest)), mpz_class(-value));
        EXPECT_EQ(toMpz(guestIntAdd(guest, n(1))), mpz_class(value + 1));
        EXPECT_EQ(toMpz(guestIntSubtract(guest, n(1))), mpz_class(value - 1));
        EXPECT_EQ(toMpz(guestIntMultiply(guest, n(-1))), mpz_class(-value));
        // Adding zero must give a value equal to the operand, whichever form each side takes.
        EXPECT_TRUE(guestIntEqual(guestIntAdd(guest, n(0)), guest));
        // Division by -1 must give the same result as negation, including when it crosses the
        // edge.
        auto division = guestIntDivide(guest, n(-1));
        EXPECT_EQ(toMpz(division->quotient), mpz_class(-value));
    }
    // INT64_MIN squared is 2^126, a product of two machine operands that is far outside the
    // machine range.
    EXPECT_EQ(toMpz(guestIntMultiply(n(INT64_MIN), n(INT64_MIN))), mpz_class(1) << 126);
}

TEST(GuestInt, ToIntCoversExactlyTheMachineRange) {
    EXPECT_EQ(guestIntToInt(n(0)), 0);
    EXPECT_EQ(guestIntToInt(n(-1)), -1);
    // INT64_MAX and INT64_MIN are both in range. One past either end, 2^64 and a 100-digit value
    // all give nullopt.
    EXPECT_EQ(guestIntToInt(fromDecimal("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(guestIntToInt(fromDecimal("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(guestIntToInt(fromDecimal("9223372036854775808")), std::nullopt);
    EXPECT_EQ(guestIntToInt(fromDecimal("-9223372036854775809")), std::nullopt);
    EXPECT_EQ(guestIntToInt(fromDecimal("18446744073709551616")), std::nullopt);
    EXPECT_EQ(guestIntToInt(fromDecimal(std::string(100, '7'))), std::nullopt);
}

struct DivisionCase {
    std::int64_t left;
    std::int64_t right;
    std::int64_t quotient;
    std::int64_t remainder;
};

TEST(GuestInt, DivisionTruncatesAndRemainderFollowsTheDividend) {
    // Division truncates toward zero and the remainder takes the dividend's sign. For example, -7
    // / 2 gives -3 with remainder -1, and 7 / -2 gives -3 with remainder 1.
    const std::vector<DivisionCase> cases = {{7, 2, 3, 1},   {-7, 2, -3, -1}, {7, -2, -3, 1},
                                             {-7, -2, 3, -1}, {-6, 3, -2, 0},  {-1, 5, 0, -1},
                                             {0, -3, 0, 0},   {123456789, 10000, 12345, 6789}};
    for (const auto& c : cases) {
        auto division = guestIntDivide(n(c.left), n(c.right));
        ASSERT_TRUE(division.has_value());
        EXPECT_TRUE(guestIntEqual(division->quotient, n(c.quotient))) << c.left << " / " << c.right;
        EXPECT_TRUE(guestIntEqual(division->remainder, n(c.remainder))) << c.left << " % " << c.right;
        EXPECT_FALSE(guestIntNegative(division->quotient) && guestIntIsZero(division->quotient));
        EXPECT_FALSE(guestIntNegative(division->remainder) && guestIntIsZero(division->remainder));
    }
    // -(10^29 + 1) divided by -(10^20) gives quotient 10^9, and the remainder -1 follows the
    // negative dividend.
    GuestInt big = fromDecimal("-100000000000000000000000000001");
    auto division = guestIntDivide(big, fromDecimal("-100000000000000000000"));
    EXPECT_EQ(toMpz(division->quotient), mpz_class("1000000000"));
    EXPECT_EQ(toMpz(division->remainder), mpz_class("-1"));
}

TEST(GuestInt, DivisionByZeroFails) {
    for (const GuestInt& dividend : {n(0), n(7), fromDecimal("-123456789012345678901234567890")}) {
        // The failure is an error result with this exact text for any dividend, including zero and
        // a multi-limb value.
        EXPECT_EQ(guestIntDivide(dividend, n(0)).error(), "E313 division by zero");
    }
}

TEST(GuestInt, GcdIgnoresSigns) {
    // The gcd is always nonnegative, and gcd(0, 0) is a nonnegative zero.
    EXPECT_TRUE(guestIntEqual(guestIntGcd(n(-4), n(6)).value(), n(2)));
    EXPECT_TRUE(guestIntEqual(guestIntGcd(n(0), n(-5)).value(), n(5)));
    GuestInt zero = guestIntGcd(n(0), n(0)).value();
    EXPECT_TRUE(guestIntIsZero(zero));
    EXPECT_FALSE(guestIntNegative(zero));
    // gcd(INT64_MIN, 0) is 2^63, which does not fit in int64, so the result must leave the machine
    // range.
    EXPECT_EQ(toMpz(guestIntGcd(n(INT64_MIN), n(0)).value()), mpz_class(1) << 63);
}

}  // namespace
}  // namespace vesko::value
