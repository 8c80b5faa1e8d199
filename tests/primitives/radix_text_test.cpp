/*
 * Checks the radix helpers. validRadix accepts only the exact integers 2, 8, 10 and 16. intToRadix
 * writes lowercase digits with a leading '-' for negatives, and throws Fault for the radixes
 * tested outside 2 to 16. intFromRadix reads an optional sign and ASCII digits of the radix in
 * either case, and returns nothing for anything else. A random test checks written text against
 * GMP and reads it back in both its plain and altered forms.
 */
#include "primitives/radix_text.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "test_values.hpp"
#include "value/canonical_number_text.hpp"
#include "value/guest_int_oracle.hpp"

namespace vesko::primitives {
namespace {

using testing::integer;
using value::renderGuestInt;

TEST(ValidRadix, AcceptsExactlyTwoEightTenSixteen) {
    testing::TestValues values;
    struct Case {
        const char* datum;
        std::string expected;
    };
    // A radix beyond the int64 range gets the range message, not the type message. 16.0 fails
    // because it is inexact.
    const Case cases[] = {
        {"16", "16"},
        {"10", "10"},
        {"8", "8"},
        {"2", "2"},
        {"3", "E312 number->string: radix must be 2, 8, 10, or 16"},
        {"0", "E312 number->string: radix must be 2, 8, 10, or 16"},
        {"1", "E312 number->string: radix must be 2, 8, 10, or 16"},
        {"-2", "E312 number->string: radix must be 2, 8, 10, or 16"},
        {"1180591620717411303424", "E312 number->string: radix must be 2, 8, 10, or 16"},
        {"16.0", "E312 number->string: exact integer required"},
        {"1/2", "E312 number->string: exact integer required"},
        {"\"16\"", "E312 number->string: exact integer required"},
    };
    for (const Case& c : cases) {
        LeafResult<std::int64_t> result = validRadix("number->string", values.datum(c.datum));
        EXPECT_EQ(result ? std::to_string(*result) : testing::failureOf(result), c.expected) << c.datum;
    }
}

TEST(IntToRadix, Table) {
    struct Case {
        const char* value;
        std::int64_t radix;
        const char* expected;
    };
    // Zero is written as "0" in every radix, never as empty text. 2^64 in hex is a 1 followed by
    // sixteen zeros.
    const Case cases[] = {
        {"0", 2, "0"},
        {"0", 8, "0"},
        {"0", 16, "0"},
        {"255", 16, "ff"},
        {"255", 8, "377"},
        {"5", 2, "101"},
        {"-255", 16, "-ff"},
        {"-1", 2, "-1"},
        {"8", 8, "10"},
        {"4096", 16, "1000"},
        {"4095", 16, "fff"},
        {"18446744073709551616", 16, "10000000000000000"},
        {"30000000000000000000000000000000000000000", 16, "58297dd54a15ee3f032de0230000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intToRadix(integer(c.value), c.radix), c.expected) << c.value << " in " << c.radix;
    }
}

// Renders the parsed integer, or "none" when intFromRadix returns nothing.
std::string read(std::string_view text, std::int64_t radix) {
    std::optional<value::GuestInt> result = intFromRadix(text, radix);
    return result ? renderGuestInt(*result) : "none";
}

TEST(IntToRadix, ARadixOutsideTwoToSixteenIsAnInternalFault) {
    for (const std::int64_t radix : {-2, 0, 1, 17}) {
        EXPECT_THROW(intToRadix(integer("12"), radix), Fault) << radix;
    }
}

TEST(IntFromRadix, Table) {
    struct Case {
        std::string text;
        std::int64_t radix;
        const char* expected;
    };
    // A text with no digits, with spaces, with a doubled or trailing sign, with a separator or a
    // 0x prefix, or with a non-ASCII lookalike character gives none. A minus sign on zero is
    // accepted.
    const Case cases[] = {
        {"", 16, "none"},
        {"+", 16, "none"},
        {"-", 16, "none"},
        {"-0", 2, "0"},
        {"-000", 8, "0"},
        {"+0", 16, "0"},
        {"0007", 8, "7"},
        {"ff", 16, "255"},
        {"FF", 16, "255"},
        {"Ff", 16, "255"},
        {"-ff", 16, "-255"},
        {"+ff", 16, "255"},
        {"12", 2, "none"},
        {"8", 8, "none"},
        {"9", 8, "none"},
        {"g", 16, "none"},
        {" 1", 16, "none"},
        {"1 ", 16, "none"},
        {"1 1", 16, "none"},
        {"--1", 16, "none"},
        {"+-1", 16, "none"},
        {"1-", 16, "none"},
        {"1_0", 16, "none"},
        {"0x1f", 16, "none"},
        {"\xEF\xBC\x91", 16, "none"},       // fullwidth digit one
        {"\xE2\x88\x92" "1", 16, "none"},   // minus sign U+2212
        {"\xD9\xA1", 16, "none"},           // Arabic-Indic digit one
        {"1010", 2, "10"},
        {"777", 8, "511"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text, c.radix), c.expected) << c.text << " in " << c.radix;
    // Reading -0000 gives a zero that is not negative.
    EXPECT_FALSE(value::guestIntNegative(*intFromRadix("-0000", 16)));
}

TEST(DigitValue, LooksAtTheFirstScalarOnly) {
    // Only the first character counts, and letters are read in either case. Anything that is not
    // an ASCII digit or letter up to f, including an empty text, gives -1.
    EXPECT_EQ(digitValue(""), -1);
    EXPECT_EQ(digitValue("7x"), 7);
    EXPECT_EQ(digitValue("G"), -1);
    EXPECT_EQ(digitValue("a"), 10);
    EXPECT_EQ(digitValue("F"), 15);
    EXPECT_EQ(digitValue("\xC3\xA9"), -1);
}

TEST(RadixText, RoundTripsAndMatchesGmpInEveryRadix) {
    value::testing::RandomIntegers randomIntegers(99);
    for (int round = 0; round < 600; ++round) {
        // Every fiftieth round uses a much larger integer, with argument 3000 instead of 120.
        value::GuestInt number = randomIntegers.next(round % 50 == 0 ? 3000 : 120);
        mpz_class oracle = value::testing::toMpz(number);
        for (std::int64_t radix : {2, 8, 16}) {
            std::string written = intToRadix(number, radix);
            ASSERT_EQ(written, oracle.get_str(static_cast<int>(radix))) << renderGuestInt(number) << " in " << radix;
            EXPECT_EQ(read(written, radix), renderGuestInt(number));
            // Uppercase digits and leading zeros read to the same integer.
            std::string variant = written;
            for (char& c : variant) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The zeros go after the sign, so "-ff" becomes "-000FF".
            std::size_t digitsStart = variant.front() == '-' ? 1 : 0;
            variant.insert(digitsStart, "000");
            EXPECT_EQ(read(variant, radix), renderGuestInt(number));
        }
    }
}

TEST(IntFromRadix, ReadsLongTextsExactly) {
    std::string hex(100, 'f');
    mpz_class expected(hex, 16);
    EXPECT_EQ(read(hex, 16), expected.get_str());
    std::string binary(20000, '1');
    // A single zero among 20,000 ones, read with a minus sign, must match GMP's value digit for
    // digit.
    binary[7] = '0';
    EXPECT_EQ(read("-" + binary, 2), mpz_class("-" + binary, 2).get_str());
}

}  // namespace
}  // namespace vesko::primitives
