// Exact rationals: the canonical form of every result, the two failure texts, and the arithmetic
// against GMP's rationals on random operands.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <vector>

#include "guest_int_oracle.hpp"
#include "value/canonical_number_text.hpp"
#include "value/guest_rational.hpp"

namespace vesko::value {
namespace {

using testing::fromMpz;
using testing::RandomIntegers;
using testing::toMpz;

// Shorthand for a guest integer built from a machine integer.
GuestInt integer(std::int64_t value) { return guestIntFromInt(value); }

// Normalises the fraction and unwraps the result. Callers here pass only nonzero denominators.
GuestRational reduced(std::int64_t numerator, std::int64_t denominator) {
    auto result = normalizeRational(integer(numerator), integer(denominator));
    return std::move(result).value();
}

// Turns either outcome into one string, the rendered fraction or the error text, so a single
// EXPECT_EQ checks success and failure alike.
std::string text(const Result<GuestRational>& value) { return value ? renderRational(*value) : value.error(); }

TEST(GuestRational, NormalisesSignsFactorsAndZero) {
    struct Case {
        GuestInt numerator, denominator;
        const char* expected;
    };
    // The cases check that the sign moves to the numerator (6/-4 becomes -3/2), that common
    // factors are removed (30000/20000 becomes 3/2), that a zero denominator fails even when the
    // numerator is zero, and that 0/-5 becomes plain 0.
    const std::vector<Case> cases = {
        {integer(0), integer(0), "VKM121 noncanonical datum: rational denominator is zero"},
        {integer(5), integer(0), "VKM121 noncanonical datum: rational denominator is zero"},
        {integer(0), integer(-5), "0"},
        {integer(6), integer(-4), "-3/2"},
        {integer(-6), integer(-4), "3/2"},
        {integer(6), integer(3), "2"},
        {integer(30000), integer(20000), "3/2"},
        {fromMpz(mpz_class("-123456789012345678901234567890")), fromMpz(mpz_class("-987654321098765432109876543210")),
         "13717421/109739369"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(normalizeRational(c.numerator, c.denominator)), c.expected);
    // Zero's canonical form is 0/1 with a nonnegative numerator.
    GuestRational zero = reduced(0, -5);
    EXPECT_TRUE(guestIntIsOne(zero.denominator));
    EXPECT_FALSE(guestIntNegative(zero.numerator));
}

TEST(GuestRational, ValueFromRationalKeepsIntegersIntegers) {
    // A rational whose denominator is one comes back as an IntValue, not a RationalValue.
    EXPECT_EQ(valueFromRational(rationalFromInt(integer(-7))).kind(), ValueKind::IntValue);
    EXPECT_TRUE(guestIntEqual(valueFromRational(rationalFromInt(integer(0))).asInt(), guestIntZero()));
    Value half = valueFromRational(reduced(1, 2));
    ASSERT_EQ(half.kind(), ValueKind::RationalValue);
    EXPECT_TRUE(rationalEqual(half.asRational(), reduced(1, 2)));
    GuestRational seven = rationalFromInt(integer(-7));
    EXPECT_TRUE(guestIntEqual(seven.numerator, integer(-7)));
    EXPECT_TRUE(guestIntIsOne(seven.denominator));
}

TEST(GuestRational, ArithmeticEdgeCases) {
    EXPECT_EQ(text(rationalAdd(reduced(1, 3), reduced(1, 6))), "1/2");
    EXPECT_EQ(text(rationalAdd(reduced(1, 2), reduced(1, 2))), "1");
    EXPECT_EQ(text(rationalAdd(reduced(9999, 10000), reduced(1, 10000))), "1");
    EXPECT_EQ(text(rationalSubtract(reduced(1, 2), reduced(1, 2))), "0");
    EXPECT_EQ(text(rationalMultiply(reduced(2, 3), reduced(3, 2))), "1");
    EXPECT_EQ(text(rationalDivide(reduced(1, 2), reduced(-1, 3))), "-3/2");
    EXPECT_EQ(text(rationalDivide(reduced(-3, 4), reduced(-9, 8))), "2/3");
    EXPECT_EQ(text(rationalDivide(reduced(0, 1), reduced(5, 7))), "0");
    EXPECT_EQ(text(rationalDivide(reduced(0, 1), reduced(0, 1))), "E313 division by zero");
    EXPECT_EQ(text(rationalDivide(reduced(3, 7), reduced(0, 1))), "E313 division by zero");
    EXPECT_EQ(rationalCompare(reduced(-1, 2), reduced(1, 3)), -1);
    EXPECT_EQ(rationalCompare(reduced(2, 3), reduced(2, 3)), 0);
    EXPECT_EQ(rationalCompare(reduced(1, 3), reduced(1, 4)), 1);
    EXPECT_TRUE(rationalEqual(reduced(1, 2), reduced(1, 2)));
    EXPECT_FALSE(rationalEqual(reduced(1, 2), reduced(-1, 2)));
}

// Builds the fraction directly from its parts without normalising it, so it relies on the mpq
// being canonical already.
GuestRational fromMpq(const mpq_class& value) {
    return GuestRational{fromMpz(value.get_num()), fromMpz(value.get_den())};
}

// A canonical result must equal the oracle's reduced fraction field by field.
void expectCanonical(const Result<GuestRational>& actual, const mpq_class& expected, int index) {
    ASSERT_TRUE(actual) << index;
    ASSERT_EQ(toMpz(actual->numerator), expected.get_num()) << index;
    ASSERT_EQ(toMpz(actual->denominator), expected.get_den()) << index;
}

TEST(GuestRationalDifferential, ArithmeticAndOrderMatchGmp) {
    // The fixed seed makes any failing index reproducible.
    RandomIntegers random(31);
    constexpr int caseCount = 100000;
    for (int index = 0; index < caseCount; ++index) {
        // Mostly small parts (common factors are likely), sometimes up to 60 digits.
        int digits = index % 10 == 0 ? 60 : 12;
        GuestInt denominatorA = random.next(digits), denominatorB = random.next(digits);
        // Zero denominators are skipped because normalizeRational refuses them, so fewer than
        // caseCount cases run.
        if (guestIntIsZero(denominatorA) || guestIntIsZero(denominatorB)) continue;
        auto left = normalizeRational(random.next(digits), denominatorA);
        auto right = normalizeRational(random.next(digits), denominatorB);
        ASSERT_TRUE(left && right);
        // The oracle is built from the parts that were already normalised and then canonicalised.
        // expectCanonical(left, a) therefore shows that normalisation left nothing for GMP to
        // reduce further.
        mpq_class a(toMpz(left->numerator), toMpz(left->denominator));
        mpq_class b(toMpz(right->numerator), toMpz(right->denominator));
        a.canonicalize();
        b.canonicalize();
        expectCanonical(left, a, index);
        expectCanonical(rationalAdd(*left, *right), a + b, index);
        expectCanonical(rationalSubtract(*left, *right), a - b, index);
        expectCanonical(rationalMultiply(*left, *right), a * b, index);
        // Division is checked only when the divisor is nonzero. The division-by-zero text is
        // covered in ArithmeticEdgeCases.
        if (b != 0) expectCanonical(rationalDivide(*left, *right), a / b, index);
        // cmp returns any sign-carrying int, so it is mapped to -1, 0 or 1 before comparison.
        ASSERT_EQ(rationalCompare(*left, *right), cmp(a, b) < 0 ? -1 : cmp(a, b) > 0 ? 1 : 0) << index;
        ASSERT_EQ(rationalEqual(*left, *right), a == b) << index;
        // Building a fraction directly from the canonical oracle must equal the normalised value.
        ASSERT_TRUE(rationalEqual(fromMpq(a), *left));
    }
}

}  // namespace
}  // namespace vesko::value
