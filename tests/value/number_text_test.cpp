// Canonical integer, rational and real text: the readers' exact failure texts, the writers'
// spellings, and the round trip of every accepted text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "value/canonical_number_text.hpp"
#include "value/guest_rational.hpp"

namespace vesko::value {
namespace {

// Every reader failure text starts with this prefix, followed by the specific reason.
const std::string datum = "VKM121 noncanonical datum: ";

GuestInt integer(std::int64_t value) { return guestIntFromInt(value); }
// A normalised fraction; callers pass only nonzero denominators.
GuestRational rational(std::int64_t numerator, std::int64_t denominator) {
    auto reduced = normalizeRational(integer(numerator), integer(denominator));
    return std::move(reduced).value();
}

TEST(IntegerText, ReadsCanonicalTextsIntoLimbs) {
    struct Case {
        const char* text;
        bool negative;
        Magnitude limbs;
    };
    // Each text is read, its sign and limbs checked, and rendered back to the identical text.
    // -4611686018427387904 is -2^62.
    const std::vector<Case> cases = {
        {"0", false, {0}},          {"7", false, {7}},
        {"-7", true, {7}},          {"10000", false, {0, 1}},
        {"123456789", false, {6789, 2345, 1}},
        {"-99999999", true, {9999, 9999}},
        {"9223372036854775808", false, {5808, 5477, 368, 3372, 922}},
        {"-4611686018427387904", true, {7904, 2738, 184, 1686, 461}},
    };
    for (const auto& c : cases) {
        auto read = parseGuestInt(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(guestIntNegative(*read), c.negative) << c.text;
        GuestIntLimbs limbs(*read);
        EXPECT_EQ(Magnitude(limbs.begin(), limbs.end()), c.limbs) << c.text;
        EXPECT_EQ(renderGuestInt(*read), c.text);
    }
}

TEST(IntegerText, RefusesEveryOtherTextWithItsMessage) {
    // The first character decides the reason. A text starting with 0 (or -0) and followed by
    // anything reports a leading zero even if the rest is not a digit, as in 0x. A lone -0 is
    // negative zero. Any non-ASCII bytes, a sign other than a single leading minus, spaces, points
    // and exponents are invalid integers.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "invalid integer"},         {"-", "invalid integer"},       {"+5", "invalid integer"},
        {" 5", "invalid integer"},       {"5 ", "invalid integer"},      {"--5", "invalid integer"},
        {"-+5", "invalid integer"},      {"1e3", "invalid integer"},     {"1.0", "invalid integer"},
        {"12a", "invalid integer"},      {"1\xd9\xa3", "invalid integer"}, {"\xef\xbc\x91", "invalid integer"},
        {"00", "integer has a leading zero"},  {"01", "integer has a leading zero"},
        {"0x", "integer has a leading zero"},  {"0-", "integer has a leading zero"},
        {"-00", "integer has a leading zero"}, {"-01", "integer has a leading zero"},
        {"-0a", "integer has a leading zero"}, {"0\xc3\xa9", "integer has a leading zero"},
        {"-0", "negative zero"},
    };
    for (const auto& [text, message] : cases) {
        auto read = parseGuestInt(text);
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.error(), datum + message) << text;
    }
}

TEST(IntegerText, WritesLimbsWithPaddedLowerGroups) {
    // Every limb except the top one is padded to four digits, so {5, 1} renders as 10005. A
    // negative-flagged zero renders as plain 0.
    EXPECT_EQ(renderGuestInt(guestIntZero()), "0");
    EXPECT_EQ(renderGuestInt(guestInt(false, Magnitude{0, 1})), "10000");
    EXPECT_EQ(renderGuestInt(guestInt(false, Magnitude{5, 1})), "10005");
    EXPECT_EQ(renderGuestInt(guestInt(false, Magnitude{1, 2, 3})), "300020001");
    EXPECT_EQ(renderGuestInt(guestInt(true, Magnitude{7})), "-7");
    EXPECT_EQ(renderGuestInt(guestInt(true, Magnitude{0, 0, 2})), "-200000000");
    EXPECT_EQ(renderGuestInt(guestInt(false, Magnitude{42, 305, 7, 0, 9999, 1})), "199990000000703050042");
    EXPECT_EQ(renderGuestInt(guestInt(true, Magnitude{0})), "0");
}

TEST(IntegerText, LongTextsRoundTripAtEveryLengthModuloFour) {
    std::string digits = "9";
    // Lengths 1 to 1003 give every residue modulo 4, so the top limb holds 1, 2, 3 or 4 digits.
    // The text grows as 9, 91, 912 and so on, with both signs.
    for (int length = 1; length <= 1003; ++length) {
        for (const std::string& text : {digits, "-" + digits}) {
            auto read = parseGuestInt(text);
            ASSERT_TRUE(read) << length;
            ASSERT_EQ(renderGuestInt(*read), text);
        }
        digits.push_back(static_cast<char>('0' + length % 10));
    }
}

TEST(RationalText, ReadsReducedTexts) {
    // Only reduced fractions with a positive denominator other than 1 are accepted, and each
    // renders back unchanged.
    for (const char* text : {"1/2", "-1/2", "10001/3", "-3/4", "7/10", "123456789012345678901234567/2"}) {
        auto read = parseGuestRational(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(renderRational(*read), text);
    }
    EXPECT_TRUE(rationalEqual(*parseGuestRational("-3/4"), rational(-3, 4)));
}

TEST(RationalText, RefusesEveryOtherTextWithItsMessage) {
    const std::string reduced = "rational is not reduced canonical text";
    // Precedence as the cases show: a denominator starting with a minus is reported as negative
    // even when either side is malformed (1/-, x/-1). A text without exactly one slash is an
    // invalid rational. Otherwise each side's integer error comes first, then negative zero, the
    // zero denominator and the reduction check.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"4/2", reduced},  {"5/1", reduced},  {"1/1", reduced},  {"-1/1", reduced}, {"0/3", reduced},
        {"2/4", reduced},  {"-6/4", reduced}, {"10/4", reduced}, {"30000/20000", reduced},
        {"-0/3", "negative zero"},
        {"0/0", "rational denominator is zero"}, {"1/0", "rational denominator is zero"},
        {"1/-2", "negative denominator"}, {"-1/-2", "negative denominator"}, {"1/-0", "negative denominator"},
        {"1/-", "negative denominator"},  {"x/-1", "negative denominator"},
        {"12", "invalid rational"}, {"1/2/3", "invalid rational"}, {"1//2", "invalid rational"},
        {"", "invalid rational"},
        {"/", "invalid integer"}, {"1/", "invalid integer"}, {"1/+2", "invalid integer"},
        {"1 /2", "invalid integer"}, {"a/b", "invalid integer"}, {"1.5/2", "invalid integer"},
        {"01/2", "integer has a leading zero"}, {"1/02", "integer has a leading zero"},
    };
    for (const auto& [text, message] : cases) {
        auto read = parseGuestRational(text);
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.error(), datum + message) << text;
    }
}

TEST(RationalText, WritesIntegersWithoutDenominator) {
    // A fraction with denominator one renders as the bare integer.
    EXPECT_EQ(renderRational(rational(1, 2)), "1/2");
    EXPECT_EQ(renderRational(rational(-10001, 3)), "-10001/3");
    EXPECT_EQ(renderRational(rationalFromInt(integer(7))), "7");
}

// A run of one character, used to spell long digit strings.
std::string repeated(char scalar, std::size_t count) { return std::string(count, scalar); }

TEST(RealText, WritesTheShortestPositionalDigits) {
    // renderReal always uses positional digits with a decimal point, never an exponent, and writes
    // the shortest digits that read back to the same double. Past those digits it pads with zeros,
    // so 2^60 becomes 1152921504606847000.0.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {3.0, "3.0"},
        {-42.0, "-42.0"},
        {100.0, "100.0"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e-5, "0.00001"},
        {1e-7, "0.0000001"},
        {123456789012345.6, "123456789012345.6"},
        {999999999999999.0, "999999999999999.0"},
        {1e15, "1000000000000000.0"},
        {1e15 + 0.5, "1000000000000000.5"},
        {9007199254740992.0, "9007199254740992.0"},
        {1152921504606846976.0, "1152921504606847000.0"},
        {1e21, "1000000000000000000000.0"},
        {1e23, "100000000000000000000000.0"},
        // Two shortest candidates equally near: the even last digit wins.
        {1e15 + 0.25, "1000000000000000.2"},
        {1e15 + 0.75, "1000000000000000.8"},
        {5e-324, "0." + repeated('0', 323) + "5"},
        {1e300, "1" + repeated('0', 300) + ".0"},
        {std::numeric_limits<double>::max(), "17976931348623157" + repeated('0', 292) + ".0"},
        {-std::numeric_limits<double>::max(), "-17976931348623157" + repeated('0', 292) + ".0"},
        {std::numeric_limits<double>::min(), "0." + repeated('0', 307) + "22250738585072014"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(renderReal(value), text) << text;
    // floatText keeps the ".0" for 3.0 but writes 1e15 without it.
    EXPECT_EQ(floatText(3.0), "3.0");
    EXPECT_EQ(floatText(1e15), "1000000000000000");
}

TEST(DecimalReading, RoundsCorrectlyAtTheEdges) {
    const std::string halfSmallest = "0." + repeated('0', 323) + "247032822920623272088284396434110686182529901307162382212792841250337753635104375932649918180817996189898282347722858865463328355177969898199387398005390939063150356595155702263922908583924491051844359318028499365361525003193704576782492193656236698636584807570";
    // Reading rounds to the nearest binary64, with ties going to the even significand.
    // 9007199254740993 lies halfway between 2^53 and 2^53 + 2 and goes to 2^53, while ...995 goes
    // up to ...996. Underflow keeps the sign, so a huge negative exponent gives -0.0.
    const std::vector<std::pair<std::string, double>> cases = {
        {"0.1", 0.1},
        {"-0.0", -0.0},
        {"0.0", 0.0},
        {"1e23", 1e23},
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
        {"179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368", std::numeric_limits<double>::max()},
        {"4.9406564584124654e-324", 5e-324},
        {"2.4703282292062328e-324", 5e-324},
        {halfSmallest, 0.0},
        {halfSmallest + "1", 5e-324},
        {"-" + halfSmallest + "1", -5e-324},
        {"1e-400", 0.0},
        {"-1e-99999999999999999999999", -0.0},
        {"2.2250738585072011e-308", 2.225073858507201e-308},
        // Halfway between 1e15 and the next binary64 (1e15 + 0.125): the even significand wins.
        {"1000000000000000.0625", 1e15},
        {"1000000000000000.0625000000000000000000000000000000000000000000000000000001", 1e15 + 0.125},
        {"1000000000000000.1875", 1e15 + 0.25},
    };
    for (const auto& [text, value] : cases) {
        auto read = decimalTextToBinary64(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, value) << text;
        // The sign bit is checked separately because -0.0 == 0.0 compares equal.
        EXPECT_EQ(std::signbit(*read), std::signbit(value)) << text;
    }
    // 2^1024 - 2^970 is the midpoint between the largest finite value and 2^1024: it overflows.
    for (const char* text : {"1e309", "1e99999999999999999999", "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792"}) {
        // Overflowing texts fail instead of producing infinity.
        EXPECT_FALSE(decimalTextToBinary64(text)) << text;
    }
    // Malformed syntax fails: a point without digits on both sides, an exponent without digits, a
    // leading plus, trailing letters, two points or a hex prefix.
    for (const char* text : {"", "-", "1.", ".5", "1e", "1e+", "+1", "1x", "1.5.2", "0x10"}) {
        EXPECT_FALSE(decimalTextToBinary64(text)) << text;
    }
}

}  // namespace
}  // namespace vesko::value
