// Exact values of binary64 reals, correctly rounded conversion of rationals to binary64, and the
// integer steps under it, against GMP and MPFR.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "binary64_oracle.hpp"
#include "guest_int_oracle.hpp"
#include "value/binary64_exact.hpp"
#include "value/binary64_rounding.hpp"
#include "value/binary_scaling.hpp"
#include "value/canonical_number_text.hpp"

namespace vesko::value {
namespace {

using testing::exactValue;
using testing::fromMpz;
using testing::mpfrNearest;
using testing::RandomIntegers;
using testing::randomFiniteDouble;
using testing::toMpz;

constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallestSubnormal = std::numeric_limits<double>::denorm_min();
// The error text expected whenever a rational rounds outside the finite binary64 range.
const std::string notRepresentable = "E314 exact value is not finitely representable";

// The numerator and denominator go through fromMpz as given, so a case such as fraction(2, 2)
// reaches the conversion in unreduced form.
GuestRational fraction(const mpz_class& numerator, const mpz_class& denominator) {
    return GuestRational{fromMpz(numerator), fromMpz(denominator)};
}
// Exact powers of two and ten computed by GMP, large enough to reach 2^2098 and 10^400.
mpz_class power2(unsigned long exponent) {
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 2, exponent);
    return result;
}
mpz_class power10(unsigned long exponent) {
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, exponent);
    return result;
}

// The expectations fit little-endian base-10000 limbs: {5000} doubled is 10000 = {0, 1}, {1}
// shifted by 14 is 16384 = {6384, 1}, and 99999999 doubled is 199999998 = {9998, 9999, 1}; a
// negative exponent leaves {3} as is and a high zero limb is dropped.
TEST(BinaryScaling, WorkedExamples) {
    EXPECT_EQ(magnitudePowerTwo(Magnitude{5000}, 1), (Magnitude{0, 1}));
    EXPECT_EQ(magnitudePowerTwo(Magnitude{1}, 14), (Magnitude{6384, 1}));
    EXPECT_EQ(magnitudePowerTwo(Magnitude{1, 0}, 0), (Magnitude{1}));
    EXPECT_EQ(magnitudePowerTwo(Magnitude{3}, -5), (Magnitude{3}));
    EXPECT_EQ(magnitudePowerTwo(Magnitude{0}, 100), (Magnitude{0}));
    EXPECT_EQ(magnitudePowerTwo(Magnitude{9999, 9999}, 1), (Magnitude{9998, 9999, 1}));
    EXPECT_EQ(toMpz(guestInt(false, magnitudePowerTwo(Magnitude{3}, 1000))), 3 * power2(1000));

    // compareRatioPowerTwo gives the sign of n/d - 2^e: 3/2 against 2^0 gives 1, 1/2 against 2^-1
    // gives 0, 4 against 2^3 gives -1, and a zero numerator is below every power.
    struct Compare {
        Magnitude numerator, denominator;
        std::int64_t exponent;
        int expected;
    };
    const std::vector<Compare> comparisons = {
        {{3}, {2}, 0, 1},  {{1}, {2}, -1, 0}, {{1}, {3}, -1, -1}, {{4}, {1}, 3, -1}, {{0}, {7}, 5, -1},
        {{0}, {7}, -5, -1}, {{3}, {3}, 0, 0}, {{1}, {4}, -2, 0},  {{8}, {1}, 3, 0},
    };
    for (const auto& c : comparisons) {
        EXPECT_EQ(compareRatioPowerTwo(c.numerator, c.denominator, c.exponent), c.expected) << c.exponent;
    }

    // roundedScaledQuotient yields n·2^s/d rounded to nearest with ties to even: 5/2 = 2.5 gives
    // 2, 7/2 = 3.5 gives 4, 3/2 · 1/2 = 0.75 gives 1, 1/4 · 2 = 0.5 gives 0, and 19999/2 = 9999.5
    // gives 10000 = {0, 1}.
    struct Quotient {
        Magnitude numerator, denominator;
        std::int64_t shift;
        Magnitude expected;
    };
    const std::vector<Quotient> quotients = {
        {{1}, {3}, 2, {1}},      {{5}, {2}, 0, {2}},      {{7}, {2}, 0, {4}},         {{3}, {2}, -1, {1}},
        {{1}, {4}, 1, {0}},      {{3}, {4}, -1, {0}},     {{9999}, {1}, 1, {9998, 1}}, {{9999, 1}, {2}, 0, {0, 1}},
        {{1}, {2}, 0, {0}},      {{3}, {2}, 0, {2}},      {{2, 2}, {2}, 0, {1, 1}},    {{0, 4}, {2}, 0, {0, 2}},
        {{0}, {5}, 7, {0}},
    };
    for (const auto& q : quotients) {
        auto result = roundedScaledQuotient(q.numerator, q.denominator, q.shift);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, q.expected) << q.shift;
    }
    // A zero denominator fails for every shift, negative, zero or positive, with the
    // division-by-zero text.
    for (std::int64_t shift : {-3, 0, 3}) {
        auto result = roundedScaledQuotient(Magnitude{5}, Magnitude{0}, shift);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), "VKM121 noncanonical datum: division by zero");
    }
}

// Both an empty and a zero magnitude count as one digit, {1234, 12} is 121234 with six digits, and
// trailing zero limbs in {5, 0, 0} do not add digits.
TEST(BinaryScaling, DecimalDigitCounts) {
    EXPECT_EQ(magnitudeDecimalDigits(Magnitude{0}), 1);
    EXPECT_EQ(magnitudeDecimalDigits(Magnitude{}), 1);
    EXPECT_EQ(magnitudeDecimalDigits(Magnitude{9999}), 4);
    EXPECT_EQ(magnitudeDecimalDigits(Magnitude{0, 1}), 5);
    EXPECT_EQ(magnitudeDecimalDigits(Magnitude{1234, 12}), 6);
    EXPECT_EQ(magnitudeDecimalDigits(Magnitude{5, 0, 0}), 1);
}

std::string exactText(double value) {
    auto result = realToRational(value);
    return result ? renderRational(*result) : result.error();
}

// Negative zero converts to 0 with a non-negative numerator; 0.1 is exactly 3602879701896397 /
// 2^55, and the largest double is (2^53 - 1) · 2^971.
TEST(RealToRational, EdgeCases) {
    EXPECT_EQ(exactText(0.0), "0");
    EXPECT_EQ(exactText(-0.0), "0");
    EXPECT_FALSE(guestIntNegative(realToRational(-0.0)->numerator));
    EXPECT_EQ(exactText(1.0), "1");
    EXPECT_EQ(exactText(-1.0), "-1");
    EXPECT_EQ(exactText(0.5), "1/2");
    EXPECT_EQ(exactText(1.5), "3/2");
    EXPECT_EQ(exactText(-2.0), "-2");
    EXPECT_EQ(exactText(3.0), "3");
    EXPECT_EQ(exactText(0.1), "3602879701896397/36028797018963968");
    EXPECT_EQ(exactText(smallestSubnormal), "1/" + power2(1074).get_str());
    EXPECT_EQ(exactText(std::numeric_limits<double>::min()), "1/" + power2(1022).get_str());
    EXPECT_EQ(exactText(std::ldexp(1.0, 1023)), power2(1023).get_str());
    EXPECT_EQ(exactText(largest), mpz_class((power2(53) - 1) * power2(971)).get_str());
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(exactText(bad), "E314 real is not finite");
    }
}

// Index 1 mod 4 scales the value by 2^-1000 into the subnormals, and index 2 mod 4 uses an
// integer-valued double from a randomly shifted 64-bit draw; comparing numerator and denominator
// separately requires the result in lowest terms with a positive denominator, as GMP's mpq_set_d
// gives.
TEST(RealToRationalDifferential, MatchesGmpExactValues) {
    std::mt19937_64 engine(41);
    for (int index = 0; index < 200000; ++index) {
        double value = randomFiniteDouble(engine);
        if (index % 4 == 1) value = std::ldexp(value, -1000);  // many subnormals
        if (index % 4 == 2) value = static_cast<double>(static_cast<std::int64_t>(engine() >> (engine() % 64)));
        auto result = realToRational(value);
        ASSERT_TRUE(result);
        mpq_class expected = exactValue(value);
        ASSERT_EQ(toMpz(result->numerator), expected.get_num()) << value;
        ASSERT_EQ(toMpz(result->denominator), expected.get_den()) << value;
    }
}

// The sign is prefixed separately because renderReal gets the absolute value, so +0 and -0 stay
// distinguishable.
std::string nearestText(const GuestRational& value) {
    auto result = exactRationalToFloat(value);
    if (!result) return result.error();
    return (std::signbit(*result) ? "-" : "+") + renderReal(std::fabs(*result));
}
std::string expectedText(double value) { return (std::signbit(value) ? "-" : "+") + renderReal(std::fabs(value)); }

// 2^53 + 1 ties between 2^53 and 2^53 + 2 and goes to even 2^53, while 2^53 + 3 goes up to 2^53 +
// 4; 2^1024 - 2^970 is the midpoint above the largest double and rounds to 2^1024, so it is
// refused; 2^-1075 ties to zero, 3·2^-1076 rounds up to the smallest subnormal, and (2^54 -
// 1)/2^53 ties to 2.0.
TEST(ExactRationalToFloat, EdgeCases) {
    const mpz_class one = 1;
    const mpz_class p53 = power2(53);
    const std::vector<std::pair<GuestRational, std::string>> cases = {
        {fraction(0, 1), expectedText(0.0)},
        {fraction(1, 3), expectedText(1.0 / 3.0)},
        {fraction(-1, 3), expectedText(-1.0 / 3.0)},
        {fraction(1, 10), expectedText(0.1)},
        {fraction(p53 + 1, 1), expectedText(9007199254740992.0)},
        {fraction(p53 + 3, 1), expectedText(9007199254740996.0)},
        {fraction(power2(54) - 1, p53), expectedText(2.0)},
        {fraction(power2(1024) - power2(970), 1), notRepresentable},
        {fraction(power2(1024) - power2(970) - 1, 1), expectedText(largest)},
        {fraction(-(power2(1024) - power2(970) - 1), 1), expectedText(-largest)},
        {fraction(power10(400), 1), notRepresentable},
        {fraction(-1, power10(400)), expectedText(-0.0)},
        {fraction(1, power2(1074)), expectedText(smallestSubnormal)},
        {fraction(1, power2(1075)), expectedText(0.0)},
        {fraction(-1, power2(1075)), expectedText(-0.0)},
        {fraction(3, power2(1076)), expectedText(smallestSubnormal)},
        {fraction(1, power2(1076)), expectedText(0.0)},
        {fraction(power2(1076) - 4, power2(2098)), expectedText(std::numeric_limits<double>::min())},
        {fraction(2, 2), expectedText(1.0)},
        {fraction(power2(1023), 1), expectedText(std::ldexp(1.0, 1023))},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(nearestText(value), expected) << renderRational(value);
}

// Bit patterns are compared so the sign of zero counts; when MPFR has no finite result, the
// conversion must fail with exactly the not-representable text.
void expectNearest(const mpq_class& q, int index) {
    auto actual = exactRationalToFloat(GuestRational{fromMpz(q.get_num()), fromMpz(q.get_den())});
    auto expected = mpfrNearest(q);
    if (!expected) {
        ASSERT_FALSE(actual) << index << " " << q.get_str();
        ASSERT_EQ(actual.error(), notRepresentable);
        return;
    }
    ASSERT_TRUE(actual) << index << " " << q.get_str();
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*actual), std::bit_cast<std::uint64_t>(*expected))
        << index << " " << q.get_str();
}

// Every eighth draw uses 400 digits; index 0 mod 3 scales the denominator and index 1 mod 3 the
// numerator by up to 2^1199, and zero denominators are skipped.
TEST(ExactRationalToFloatDifferential, RandomRationalsMatchMpfr) {
    RandomIntegers random(43);
    for (int index = 0; index < 100000; ++index) {
        // Numerators and denominators of up to 40 or 400 digits: normal, subnormal, zero and
        // overflowing results all occur.
        int digits = index % 8 == 0 ? 400 : 40;
        mpz_class numerator = toMpz(random.next(digits));
        mpz_class denominator = abs(toMpz(random.next(digits)));
        if (denominator == 0) continue;
        if (index % 3 == 0) denominator *= power2(random.engine()() % 1200);
        if (index % 3 == 1) numerator *= power2(random.engine()() % 1200);
        expectNearest(mpq_class(numerator, denominator), index);
    }
}

// Candidates cycle with index mod 4, and index mod 8 below 4 keeps the sign while the other half
// negates, so each candidate is tried with both signs; the 2^-1200 nudge is far smaller than half
// the gap between adjacent doubles, even among subnormals.
TEST(ExactRationalToFloatDifferential, MidpointsAndTheirNeighboursMatchMpfr) {
    std::mt19937_64 engine(44);
    for (int index = 0; index < 100000; ++index) {
        double value = std::fabs(randomFiniteDouble(engine));
        if (index % 3 == 0) value = std::ldexp(value, -1000);
        double next = std::nextafter(value, std::numeric_limits<double>::infinity());
        mpq_class low = exactValue(value);
        // Past the largest finite value the next step is the 2^1024 that rounding must refuse.
        mpq_class high = std::isfinite(next) ? exactValue(next) : mpq_class(power2(1024));
        mpq_class midpoint = (low + high) / 2;
        // A tiny nudge below and above the exact midpoint decides the other way.
        mpq_class nudge(1, power2(1200));
        const mpq_class candidates[] = {midpoint, midpoint - nudge, midpoint + nudge, low};
        const mpq_class& q = candidates[index % 4];
        expectNearest(index % 8 < 4 ? q : mpq_class(-q), index);
    }
}

}  // namespace
}  // namespace vesko::value
