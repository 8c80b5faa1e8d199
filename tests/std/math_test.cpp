/*
 * Tests the double helpers: sqrt with its domain-error text, rounding, classification, min and
 * max, trigonometry and parseFloat. Results are compared bit for bit through identical, so signed
 * zeros and NaN matter. parseFloat is also checked against 20000 random decimal texts, each
 * correctly rounded by oracleParse through MPFR.
 */
#include "std/math.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace vesko::lib::math {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Same value and same sign bit (so -0.0 and 0.0 differ, and NaN equals NaN).
bool identical(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// A predicate assertion, so a failure prints both values.
#define EXPECT_IDENTICAL(actual, expected) EXPECT_PRED2(identical, actual, expected)

// The binary64 value nearest to the decimal text, ties to even, with subnormals, from MPFR.
double oracleParse(const std::string& text) {
    // MPFR's exponent range is global, so it is saved here and restored below. emin -1073 and emax
    // 1024 at 53-bit precision match binary64 in MPFR's convention, where the significand lies in
    // [0.5, 1).
    mpfr_exp_t savedMin = mpfr_get_emin(), savedMax = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t value;
    mpfr_init2(value, 53);
    int ternary = mpfr_strtofr(value, text.c_str(), nullptr, 10, MPFR_RNDN);
    // Rounds again to the coarser precision of subnormals, using the ternary value to avoid a
    // double-rounding error.
    mpfr_subnormalize(value, ternary, MPFR_RNDN);
    double result = mpfr_get_d(value, MPFR_RNDN);
    mpfr_clear(value);
    mpfr_set_emin(savedMin);
    mpfr_set_emax(savedMax);
    return result;
}

TEST(MathSqrt, RootsNonNegativeValuesAndReportsTheRestWithTheirText) {
    // The root of -0.0 is -0.0, not a domain error.
    EXPECT_IDENTICAL(sqrt(-0.0).value(), -0.0);
    EXPECT_IDENTICAL(sqrt(2.0).value(), 1.4142135623730951);
    EXPECT_IDENTICAL(sqrt(inf).value(), inf);
    // Refused arguments are printed in plain decimal with no exponent, and NaN of either sign as
    // NaN. -5e-324 therefore needs 323 zeros after the point.
    const struct {
        double x;
        std::string shown;
    } refused[] = {
        {-1.0, "-1"}, {-0.5, "-0.5"}, {-1e21, "-1000000000000000000000"}, {-1e-7, "-0.0000001"},
        {-inf, "-inf"}, {nan, "NaN"}, {-nan, "NaN"}, {-0.1, "-0.1"}, {-123.456, "-123.456"},
        {-5e-324, "-0." + std::string(323, '0') + "5"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(sqrt(c.x).error(), "Math.sqrt: domain error (argument " + c.shown + " is negative)");
    }
}

// 0.49999999999999994 must round to 0. Adding 0.5 and then flooring would give 1.0, because that
// sum rounds up to 1.0 in binary64.
TEST(MathRounding, KeepsSignedZerosAndRoundsHalvesAwayFromZero) {
    const struct {
        double (*operation)(double);
        double x, result;
    } cases[] = {
        {round, 0.5, 1.0},   {round, 1.5, 2.0},    {round, 2.5, 3.0},   {round, -2.5, -3.0},
        {round, -0.4, -0.0}, {round, 0.49999999999999994, 0.0},
        {floor, -0.5, -1.0}, {floor, -0.0, -0.0},  {floor, 1e300, 1e300}, {floor, 2.7, 2.0},
        {ceil, -0.5, -0.0},  {ceil, 2.1, 3.0},     {ceil, inf, inf},    {floor, -inf, -inf},
        {abs, -0.0, 0.0},    {abs, -inf, inf},     {abs, -3.5, 3.5},
    };
    for (const auto& c : cases) EXPECT_IDENTICAL(c.operation(c.x), c.result) << c.x;
    EXPECT_TRUE(std::isnan(round(nan)) && std::isnan(floor(nan)) && std::isnan(ceil(nan)) && std::isnan(abs(-nan)));
    // abs clears the sign bit even of NaN.
    EXPECT_FALSE(std::signbit(abs(-nan)));
}

TEST(MathClassification, FiniteAndNaN) {
    EXPECT_FALSE(isFinite(inf));
    EXPECT_FALSE(isFinite(-inf));
    EXPECT_FALSE(isFinite(nan));
    EXPECT_TRUE(isFinite(std::numeric_limits<double>::denorm_min()));
    EXPECT_TRUE(isFinite(-0.0));
    EXPECT_FALSE(isNaN(inf));
    EXPECT_FALSE(isNaN(-inf));
    EXPECT_TRUE(isNaN(nan));
}

TEST(MathMinMax, ReturnTheSecondArgumentUnlessTheComparisonHolds) {
    // The second argument wins unless the strict comparison holds. 0.0 < -0.0 is false, so
    // min(0.0, -0.0) is -0.0. Every comparison with NaN is false, so min(nan, 1.0) is 1.0 but
    // min(1.0, nan) is NaN.
    EXPECT_IDENTICAL(min(0.0, -0.0), -0.0);
    EXPECT_IDENTICAL(min(-0.0, 0.0), 0.0);
    EXPECT_IDENTICAL(max(0.0, -0.0), -0.0);
    EXPECT_IDENTICAL(max(-0.0, 0.0), 0.0);
    EXPECT_IDENTICAL(min(nan, 1.0), 1.0);
    EXPECT_TRUE(std::isnan(min(1.0, nan)));
    EXPECT_IDENTICAL(max(nan, 1.0), 1.0);
    EXPECT_TRUE(std::isnan(max(1.0, nan)));
    EXPECT_IDENTICAL(min(1.0, 2.0), 1.0);
    EXPECT_IDENTICAL(max(1.0, 2.0), 2.0);
}

TEST(MathTrigonometry, AgreesWithThePlatform) {
    EXPECT_IDENTICAL(sin(0.5), std::sin(0.5));
    EXPECT_IDENTICAL(cos(0.5), std::cos(0.5));
    EXPECT_IDENTICAL(tan(0.5), std::tan(0.5));
    EXPECT_IDENTICAL(sin(-0.0), -0.0);
}

TEST(MathParseFloat, AcceptsDecimalNumbersOnly) {
    // Ties round to even: 9007199254740993 is 2^53 + 1, halfway between 2^53 and 2^53 + 2, and
    // goes to 2^53. The two -324 rows sit on either side of half the smallest subnormal. Underflow
    // gives a signed zero.
    const struct {
        std::string_view text;
        double value;
    } accepted[] = {
        {" \n1e3\n ", 1000.0}, {"+.5", 0.5}, {"5.", 5.0}, {"-0", -0.0}, {"1e-400", 0.0}, {"-1e-400", -0.0},
        {"5.25", 5.25}, {"1E+2", 100.0}, {"007", 7.0}, {"\xC2\xA0" "2.5\xE3\x80\x80", 2.5},
        {"4.9e-324", 5e-324}, {"2.4703282292062328e-324", 5e-324}, {"2.4703282292062327e-324", 0.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1.7976931348623158e308", 1.7976931348623157e308},  // rounds down, still finite
        {"0e999999999999999999999", 0.0}, {"0.1", 0.1}, {"9007199254740993", 9007199254740992.0},
    };
    for (const auto& c : accepted) {
        Result<double> parsed = parseFloat(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_IDENTICAL(*parsed, c.value) << c.text;
    }
    // Each must fail with the text quoted: overflow to infinity, infinity or NaN names, other
    // bases, separators, and malformed signs, points or exponents.
    const std::string_view refused[] = {
        "", ".", "e5", "1e", "1e+", "0x10", "1_000", "1 000", "--1", "+-1", "inf", "-Infinity", "NaN", "nan",
        "1e400", "1.7976931348623159e308", "1..2", "1.2.3", "1e5.0", "1e5e5", "+", "-.", " ", "\xD9\xA3",
        "1,5", "1e 5", "1d5", std::string_view("1\0", 2),
    };
    for (std::string_view text : refused) {
        EXPECT_EQ(parseFloat(text).error(), "Math.parseFloat: could not parse `" + std::string(text) + "` as a float")
            << text;
    }
    // The quoted text keeps its surrounding whitespace.
    EXPECT_EQ(parseFloat(" 1e400\t").error(), "Math.parseFloat: could not parse ` 1e400\t` as a float");
}

TEST(MathParseFloat, RoundsLikeMpfrForManyDigitsAndExponents) {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> digitCount(1, 40), digit(0, 9), exponent(-360, 330);
    for (int i = 0; i < 20000; ++i) {
        // Builds a random sign, 1 to 40 digits and an exponent in -360..330. The point goes before
        // digit point, and there is none when point equals n, since d never reaches n. For
        // example, n = 3 and point = 1 give d.dd.
        std::string text = random() % 2 ? "-" : "";
        int n = digitCount(random);
        int point = static_cast<int>(random() % static_cast<unsigned>(n + 1));
        for (int d = 0; d < n; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        text += "e" + std::to_string(exponent(random));
        double expected = oracleParse(text);
        Result<double> parsed = parseFloat(text);
        // Texts that MPFR rounds to infinity must be refused, like 1e400.
        if (std::isinf(expected)) {
            EXPECT_FALSE(parsed.has_value()) << text;
        } else {
            ASSERT_TRUE(parsed.has_value()) << text;
            EXPECT_IDENTICAL(*parsed, expected) << text;
        }
    }
}

}  // namespace
}  // namespace vesko::lib::math
