/*
 * Checks the arbitrary-precision integer helpers: parse with a radix, toString, the signed 64-bit
 * conversion, and truncating division and remainder. parse is tested against a table of texts and
 * by round trips through toString in every radix from 2 to 36. A radix outside that range makes
 * parse refuse but makes toString throw Fault.
 */
#include "std/big_integer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vesko::lib::bigint {
namespace {

// Builds a value from decimal digits with the BigInt constructor, for values outside the range
// fromInt takes.
BigInt decimal(const char* digits) { return BigInt(digits, 10); }

struct ParseCase {
    std::string text;
    std::int64_t radix;
    std::optional<std::string> decimalValue;  // absent when the parse must refuse
};

TEST(BigIntParse, AcceptsAndRefusesExactlyTheSpecifiedTexts) {
    // Accepted rows show parse skipping whitespace at both ends, including some multi-byte
    // sequences. It takes one optional sign right before the digits, drops leading zeros and reads
    // letter digits in either case. Each refused row must fail: separators, points, exponents,
    // prefixes, doubled or detached signs, a non-ASCII digit, a stray byte, a NUL, or a radix
    // outside 2..36.
    const ParseCase cases[] = {
        {"  42\n", 10, "42"},
        {"\xC2\xA0" "42" "\xE3\x80\x80", 10, "42"},
        {"\xE2\x80\xA8\xC2\x85-17\xE2\x81\x9F\t\v\f\r", 10, "-17"},
        {"007", 10, "7"},
        {"+5", 10, "5"},
        {"-0", 10, "0"},
        {"+0", 10, "0"},
        {"18446744073709551616", 10, "18446744073709551616"},
        {"-99999999999999999999999999999999999999", 10, "-99999999999999999999999999999999999999"},
        {"ff", 16, "255"},
        {"FF", 16, "255"},
        {"fF", 16, "255"},
        {"z", 36, "35"},
        {"Z", 36, "35"},
        {"101", 2, "5"},
        {"10", 2, "2"},
        {"10", 36, "36"},
        {"", 10, std::nullopt},
        {" \t\n", 10, std::nullopt},
        {"\xC2\xA0", 10, std::nullopt},
        {"-", 10, std::nullopt},
        {"+", 10, std::nullopt},
        {"--5", 10, std::nullopt},
        {"+-5", 10, std::nullopt},
        {"- 5", 10, std::nullopt},
        {"1 000", 10, std::nullopt},
        {"1_000", 10, std::nullopt},
        {"1e3", 10, std::nullopt},
        {"12a", 10, std::nullopt},
        {"0x10", 10, std::nullopt},
        {"1.0", 10, std::nullopt},
        {"2", 2, std::nullopt},
        {"g", 16, std::nullopt},
        {"10", 1, std::nullopt},
        {"10", 37, std::nullopt},
        {"10", 0, std::nullopt},
        {"10", -10, std::nullopt},
        {"\xD9\xA3", 10, std::nullopt},  // ARABIC-INDIC DIGIT THREE is not an ASCII digit
        {"1\xC2\xA0" "2", 10, std::nullopt},
        {"\x80" "1", 10, std::nullopt},
        {std::string("1\0", 2), 10, std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE("text '" + c.text + "' radix " + std::to_string(c.radix));
        std::optional<BigInt> parsed = parse(c.text, c.radix);
        // ASSERT stops the test on a mismatch, before an absent value could be dereferenced.
        ASSERT_EQ(parsed.has_value(), c.decimalValue.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->get_str(10), *c.decimalValue);
        }
    }
}

// Digits above 9 are written in lowercase, negatives get a minus and positives no sign.
// 18446744073709551616 is 16 to the 16th power, so its hex form is 1 followed by sixteen zeros.
TEST(BigIntToString, WritesEveryRadixWithLowercaseDigitsAndNoPlus) {
    const struct {
        BigInt value;
        std::int64_t radix;
        std::string text;
    } cases[] = {
        {fromInt(0), 10, "0"},
        {fromInt(0), 2, "0"},
        {fromInt(255), 16, "ff"},
        {fromInt(-10), 2, "-1010"},
        {fromInt(35), 36, "z"},
        {fromInt(36), 36, "10"},
        {fromInt(INT64_MIN), 10, "-9223372036854775808"},
        {fromInt(INT64_MAX), 16, "7fffffffffffffff"},
        {decimal("18446744073709551616"), 10, "18446744073709551616"},
        {decimal("-18446744073709551616"), 16, "-10000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toString(c.value, c.radix), c.text);
    }
    // With no radix, toString writes decimal.
    EXPECT_EQ(toString(fromInt(-123456789)), toString(fromInt(-123456789), 10));
}

TEST(BigIntToString, RadixOutsideTwoToThirtySixIsAnInvariantViolation) {
    // Each bad radix must throw Fault with this message. A normal return reaches ADD_FAILURE.
    for (std::int64_t radix : {1, 37, 0, -2}) {
        try {
            toString(fromInt(5), radix);
            ADD_FAILURE() << "radix " << radix << " accepted";
        } catch (const Fault& fault) {
            EXPECT_EQ(fault.message, "`BigInt.toString` radix must be between 2 and 36");
        }
    }
}

TEST(BigIntParse, RoundTripsThroughToStringInEveryRadix) {
    // Zero, plus and minus one, both int64 extremes, and a negative value far beyond 64 bits must
    // all survive a round trip in every radix.
    const BigInt values[] = {fromInt(0), fromInt(1), fromInt(-1), fromInt(INT64_MIN), fromInt(INT64_MAX),
                             decimal("-340282366920938463463374607431768211457")};
    for (std::int64_t radix = 2; radix <= 36; ++radix) {
        for (const BigInt& value : values) {
            std::optional<BigInt> back = parse(toString(value, radix), radix);
            ASSERT_TRUE(back.has_value()) << radix;
            EXPECT_EQ(*back, value) << radix;
        }
    }
}

TEST(BigIntAsInt, FitsExactlyTheSignedSixtyFourBitRange) {
    EXPECT_EQ(asInt(fromInt(INT64_MAX)), INT64_MAX);
    EXPECT_EQ(asInt(fromInt(INT64_MIN)), INT64_MIN);
    EXPECT_EQ(asInt(fromInt(-1)), -1);
    // One past either end of int64 gives nullopt, not a wrapped value.
    EXPECT_EQ(asInt(fromInt(INT64_MAX) + 1), std::nullopt);
    EXPECT_EQ(asInt(fromInt(INT64_MIN) - 1), std::nullopt);
    EXPECT_EQ(asInt(decimal("100000000000000000000000")), std::nullopt);
}

TEST(BigIntDivision, TruncatesTowardZeroAndKeepsTheDividendsSign) {
    const struct {
        std::int64_t a, b, quotient, remainder;
    } cases[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {0, 5, 0, 0}, {6, 3, 2, 0},
    };
    // The quotient rounds toward zero and the remainder takes the dividend's sign. For example, -7
    // / 2 is -3 with remainder -1, since -3 × 2 + (-1) = -7.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        Result<BigInt> quotient = div(fromInt(c.a), fromInt(c.b));
        Result<BigInt> remainder = modulo(fromInt(c.a), fromInt(c.b));
        ASSERT_TRUE(quotient && remainder);
        EXPECT_EQ(*quotient, fromInt(c.quotient));
        EXPECT_EQ(*remainder, fromInt(c.remainder));
    }
    // Unlike machine division, the smallest Int divided by -1 does not overflow.
    EXPECT_EQ(div(fromInt(INT64_MIN), fromInt(-1)).value(), fromInt(INT64_MAX) + 1);
}

TEST(BigIntDivision, ZeroDivisorIsAnErrorWhateverTheDividend) {
    // A zero divisor gives an error result rather than a throw, even when the dividend is zero.
    for (std::int64_t a : {0, 5, -5}) {
        EXPECT_EQ(div(fromInt(a), fromInt(0)).error(), "BigInt.div: division by zero");
        EXPECT_EQ(modulo(fromInt(a), fromInt(0)).error(), "BigInt.mod: division by zero");
    }
}

}  // namespace
}  // namespace vesko::lib::bigint
