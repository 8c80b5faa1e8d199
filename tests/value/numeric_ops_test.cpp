// Classification, coercion, mixed arithmetic, negation, comparison and equality over guest values:
// which arithmetic each pair of variants takes, the result variants, and every failure text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "guest_int_oracle.hpp"
#include "value/canonical_number_text.hpp"
#include "value/guest_rational.hpp"
#include "value/numeric_coercion.hpp"
#include "value/numeric_ops.hpp"

namespace vesko::value {
namespace {

using testing::fromDecimal;

// Wraps a machine integer as an int Value.
Value integer(std::int64_t value) { return intValue(guestIntFromInt(value)); }
// Parses an arbitrary-length decimal string through the test oracle, for integers wider than 64
// bits.
Value bigInteger(const std::string& digits) { return intValue(fromDecimal(digits)); }
// Reduces numerator and denominator with normalizeRational and takes its value unchecked, so the
// tests only pass nonzero denominators, such as 1/2, 2/3, 5/2, 1/10 and -3/4.
Value fraction(std::int64_t numerator, std::int64_t denominator) {
    auto reduced = normalizeRational(guestIntFromInt(numerator), guestIntFromInt(denominator));
    return valueFromRational(std::move(reduced).value());
}
Value real(double value) { return realValue(value); }
// A string datum whose contents are digits, so the tests show that text that looks numeric is
// still rejected as a number.
Value text() { return stringDatum(StringValue{1, "12"}); }

// The largest finite double; adding or subtracting it to itself overflows to infinity.
const double largest = std::numeric_limits<double>::max();
// 2^53+1 is the smallest positive integer a double cannot hold. It lies exactly halfway between
// 2^53 and 2^53+2, and round-half-even gives 9007199254740992.
const std::string twoTo53Plus1 = "9007199254740993";
// 10^399 is far above the largest double (about 1.8e308), so it cannot be converted to a real.
const std::string fourHundredDigits = "1" + std::string(399, '0');

// The variant and the canonical text of a result, or its failure text; reals show their sign bit.
std::string shown(const Result<Value>& result) {
    // A failure is shown as its own error text, so one string comparison checks both the success
    // and the failure outcomes.
    if (!result) return result.error();
    switch (result->kind()) {
    case ValueKind::IntValue:
        return "int " + renderGuestInt(result->asInt());
    case ValueKind::RationalValue:
        return "rational " + renderRational(result->asRational());
    case ValueKind::RealValue:
        return "real " + renderReal(result->asReal());
    default:
        return "other";
    }
}

// numberValue accepts only int, rational and real values. The second argument of the conversions
// is an operator name copied into the E312 text; an empty name still gives "E312 : number
// required".
TEST(NumericCoercion, ClassifiesAndConverts) {
    EXPECT_TRUE(numberValue(integer(0)));
    EXPECT_TRUE(numberValue(fraction(1, 2)));
    EXPECT_TRUE(numberValue(real(-0.0)));
    EXPECT_FALSE(numberValue(boolValue(true)));
    EXPECT_FALSE(numberValue(charValue('1')));
    EXPECT_FALSE(numberValue(text()));

    EXPECT_EQ(renderRational(*exactRational(integer(5), "+")), "5");
    EXPECT_TRUE(guestIntIsOne(exactRational(integer(5), "+")->denominator));
    // 0.5 is exactly 1/2. Negative zero becomes the exact 0, which has no sign.
    EXPECT_EQ(renderRational(*exactRational(real(0.5), "+")), "1/2");
    EXPECT_EQ(renderRational(*exactRational(real(-0.0), "+")), "0");
    EXPECT_EQ(renderRational(*exactRational(fraction(-3, 4), "+")), "-3/4");
    EXPECT_EQ(exactRational(nilValue(), "+").error(), "E312 +: number required");
    EXPECT_EQ(exactRational(nilValue(), "").error(), "E312 : number required");

    // Converting to a real keeps the sign bit of -0.0, while the int 0 gives +0.0.
    EXPECT_TRUE(std::signbit(*numberToFloat(real(-0.0), "+")));
    EXPECT_EQ(*numberToFloat(bigInteger(twoTo53Plus1), "+"), 9007199254740992.0);
    EXPECT_EQ(*numberToFloat(fraction(1, 3), "+"), 1.0 / 3.0);
    EXPECT_FALSE(std::signbit(*numberToFloat(integer(0), "+")));
    // Unlike E312, this E314 text carries no operator name.
    EXPECT_EQ(numberToFloat(bigInteger(fourHundredDigits), "+").error(),
              "E314 exact value is not finitely representable");
    EXPECT_EQ(numberToFloat(symbolValue("x"), "/").error(), "E312 /: number required");
    // -1/10^399 is built directly, without normalizing. It underflows to zero when converted, and
    // the zero still keeps its negative sign.
    Value tiny = valueFromRational(GuestRational{guestIntFromInt(-1), fromDecimal(fourHundredDigits)});
    auto tinyFloat = numberToFloat(tiny, "+");
    EXPECT_TRUE(*tinyFloat == 0.0 && std::signbit(*tinyFloat));
}

using Operation = Result<Value> (*)(const Value&, const Value&);
struct ArithmeticCase {
    Operation operation;
    Value left, right;
    std::string expected;
};

TEST(NumericArithmetic, ChoosesItsArithmeticByVariant) {
    // Exact operands stay exact, and a result with denominator one comes back as an int: 1/2+1/2
    // gives int 1 and 2/3*3 gives int 2. Any real operand makes the result real, with the exact
    // operand converted first. So 2^53+1 plus 0.0 gives 2^53, and 10^399 fails with E314 before
    // any arithmetic is done. An infinite real result becomes E314 with the operator name. Zero
    // signs follow IEEE rules: -0.0-0 and -1.0*0 give -0.0, while -0.0+0 gives +0.0.
    const std::vector<ArithmeticCase> cases = {
        {numericAdd, integer(2), integer(3), "int 5"},
        {numericSubtract, integer(2), integer(5), "int -3"},
        {numericMultiply, bigInteger("123456789012345678901234567890"), bigInteger("-987654321098765432109876543210"),
         "int -121932631137021795226185032733622923332237463801111263526900"},
        {numericAdd, fraction(1, 2), fraction(1, 2), "int 1"},
        {numericAdd, integer(1), fraction(1, 2), "rational 3/2"},
        {numericMultiply, fraction(2, 3), integer(3), "int 2"},
        {numericSubtract, fraction(1, 2), fraction(1, 2), "int 0"},
        {numericAdd, integer(1), real(0.5), "real 1.5"},
        {numericMultiply, integer(2), real(1.5), "real 3.0"},
        {numericAdd, bigInteger(twoTo53Plus1), real(0.0), "real 9007199254740992.0"},
        {numericAdd, real(0.1), real(0.2), "real 0.30000000000000004"},
        {numericAdd, real(largest), real(largest), "E314 +: inexact result is not finite"},
        {numericSubtract, real(-largest), real(largest), "E314 -: inexact result is not finite"},
        {numericMultiply, real(1e200), real(1e200), "E314 *: inexact result is not finite"},
        {numericSubtract, real(-0.0), integer(0), "real -0.0"},
        {numericMultiply, real(-1.0), integer(0), "real -0.0"},
        {numericAdd, real(-0.0), integer(0), "real 0.0"},
        {numericAdd, bigInteger(fourHundredDigits), real(1.0), "E314 exact value is not finitely representable"},
        {numericMultiply, real(0.0), bigInteger(fourHundredDigits), "E314 exact value is not finitely representable"},
        {numericAdd, text(), integer(1), "E312 +: number required"},
        {numericAdd, integer(1), text(), "E312 +: number required"},
        {numericAdd, real(1.0), boolValue(false), "E312 +: number required"},
        {numericSubtract, nilValue(), real(1.0), "E312 -: number required"},
        {numericMultiply, fraction(1, 2), nilValue(), "E312 *: number required"},
        {numericDivide, integer(6), integer(3), "int 2"},
        {numericDivide, integer(1), integer(3), "rational 1/3"},
        {numericDivide, integer(1), integer(-3), "rational -1/3"},
        {numericDivide, integer(0), integer(5), "int 0"},
        {numericDivide, integer(1), integer(0), "E313 division by zero"},
        {numericDivide, fraction(1, 2), integer(0), "E313 division by zero"},
        {numericDivide, integer(1), real(0.0), "E313 /: division by zero"},
        {numericDivide, integer(1), real(-0.0), "E313 /: division by zero"},
        {numericDivide, real(1.0), integer(0), "E313 /: division by zero"},
        {numericDivide, text(), real(0.0), "E313 /: division by zero"},
        {numericDivide, text(), integer(0), "E312 /: number required"},
        {numericDivide, text(), real(2.0), "E312 /: number required"},
        {numericDivide, real(1.0), text(), "E312 /: number required"},
        {numericDivide, real(1.0), valueFromRational(GuestRational{guestIntOne(), fromDecimal(fourHundredDigits)}),
         "E313 /: division by zero"},
        {numericDivide, real(1e300), real(1e-300), "E314 /: inexact result is not finite"},
        {numericDivide, integer(0), real(-2.0), "real -0.0"},
        {numericDivide, integer(1), real(3.0), "real 0.3333333333333333"},
        {numericDivide, real(5e-324), real(2.0), "real 0.0"},
    };
    // On a mismatch, the shown text of both operands is printed to identify the failing case.
    for (const auto& c : cases) {
        EXPECT_EQ(shown(c.operation(c.left, c.right)), c.expected) << shown(c.left) << " " << shown(c.right);
    }
}

// Negation keeps the variant. An int zero stays non-negative, while a real zero flips its sign
// bit. Any non-number fails with the "-" operator name.
TEST(NumericNegation, KeepsTheVariant) {
    EXPECT_EQ(shown(numericNegate(integer(0))), "int 0");
    // This confirms that negating the int 0 does not produce a negative-signed integer zero.
    EXPECT_FALSE(guestIntNegative(numericNegate(integer(0))->asInt()));
    EXPECT_EQ(shown(numericNegate(integer(7))), "int -7");
    EXPECT_EQ(shown(numericNegate(fraction(1, 2))), "rational -1/2");
    EXPECT_EQ(shown(numericNegate(fraction(-3, 4))), "rational 3/4");
    EXPECT_EQ(shown(numericNegate(real(0.0))), "real -0.0");
    EXPECT_EQ(shown(numericNegate(real(-0.0))), "real 0.0");
    EXPECT_EQ(shown(numericNegate(real(1.5))), "real -1.5");
    for (const Value& other : {boolValue(true), charValue('a'), text()}) {
        EXPECT_EQ(numericNegate(other).error(), "E312 -: number required");
    }
}

// The comparison returns -1, 0 or 1 and compares exact values. The double 0.1 lies slightly above
// 1/10, so it compares greater. 2^53+1 exceeds the double 2^53 even though converting it would
// tie. 1e300 is below 10^399 even though 10^399 cannot be converted to a real.
TEST(NumericComparison, IsExactForEveryMix) {
    struct Case {
        Value left, right;
        int expected;
    };
    const std::vector<Case> cases = {
        {integer(1), real(1.0), 0},          {real(-0.0), integer(0), 0},   {real(0.1), fraction(1, 10), 1},
        {integer(2), fraction(5, 2), -1},    {real(-0.0), real(0.0), 0},    {integer(-5), integer(3), -1},
        {bigInteger(twoTo53Plus1), real(9007199254740992.0), 1},
        {real(1e300), bigInteger(fourHundredDigits), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(*numericCompare(c.left, c.right, "<"), c.expected) << shown(c.left) << " " << shown(c.right);
        // Swapping the operands must negate the result.
        EXPECT_EQ(*numericCompare(c.right, c.left, "<"), -c.expected);
    }
    // The operator name given to the comparison appears in the error text.
    EXPECT_EQ(numericCompare(text(), nilValue(), "<=").error(), "E312 <=: number required");
    EXPECT_EQ(numericCompare(integer(1), symbolValue("x"), ">").error(), "E312 >: number required");
}

// 0.0 equals -0.0, and 1/2 equals 0.5. Mixed variants are compared exactly, so 0.1 differs from
// 1/10 and 2^53+1 differs from the double 2^53.
TEST(NumericEquality, DirectForLikeVariantsExactOtherwise) {
    EXPECT_TRUE(*numericEqual(real(0.0), real(-0.0)));
    EXPECT_TRUE(*numericEqual(integer(1), real(1.0)));
    EXPECT_FALSE(*numericEqual(real(0.1), fraction(1, 10)));
    EXPECT_FALSE(*numericEqual(bigInteger(twoTo53Plus1), real(9007199254740992.0)));
    EXPECT_TRUE(*numericEqual(fraction(1, 2), real(0.5)));
    EXPECT_TRUE(*numericEqual(bigInteger(fourHundredDigits), bigInteger(fourHundredDigits)));
    // A character or a string is rejected with the "=" operator name, whichever side it is on.
    EXPECT_EQ(numericEqual(integer(3), charValue('3')).error(), "E312 =: number required");
    EXPECT_EQ(numericEqual(text(), integer(3)).error(), "E312 =: number required");
}

}  // namespace
}  // namespace vesko::value
