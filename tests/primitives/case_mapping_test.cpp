/*
 * Tests the text helpers for case conversion. scalarText encodes one Unicode scalar value as UTF-8
 * and gives the empty string for anything else. fullCase maps a UTF-8 string to upper or lower
 * case using full mappings, which can change its length, and applies a final-sigma rule only when
 * lowercasing.
 */
#include "primitives/case_mapping.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vesko::primitives {
namespace {

// NUL encodes to a single zero byte. The surrogate bounds 55296 and 57343, values above 1114111,
// and negatives all give "". (1<<32)+65 also gives "" rather than "A", so the code is not cut to
// 32 bits.
TEST(ScalarText, EncodesScalarValuesOnly) {
    EXPECT_EQ(scalarText(65), "A");
    EXPECT_EQ(scalarText(0), std::string(1, '\0'));
    EXPECT_EQ(scalarText(0xE9), "\xC3\xA9");
    EXPECT_EQ(scalarText(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(scalarText(1114111), "\xF4\x8F\xBF\xBF");
    for (std::int64_t code : {std::int64_t{55296}, std::int64_t{57343}, std::int64_t{1114112}, std::int64_t{-1},
                              (std::int64_t{1} << 32) + 65}) {
        EXPECT_EQ(scalarText(code), "") << code;
    }
}

// Greek letters used below.
const std::string capitalSigma = "\xCE\xA3";  // U+03A3
const std::string smallSigma = "\xCF\x83";    // U+03C3
const std::string finalSigma = "\xCF\x82";    // U+03C2
const std::string capitalAlpha = "\xCE\x91";  // U+0391
const std::string smallAlpha = "\xCE\xB1";    // U+03B1
const std::string capitalBeta = "\xCE\x92";   // U+0392
const std::string smallBeta = "\xCE\xB2";     // U+03B2

// Capital sigma becomes final sigma when a letter comes before it, even across a space, and no
// letter follows, even across a space. A digit before it does not count, so "1Σ" gives σ. In ΣΣ
// the first is followed by a letter and the second is not, and a sigma that is already small stays
// as it is.
TEST(FullCase, FinalSigmaRuleWhenLowercasing) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {capitalSigma, smallSigma},
        {capitalAlpha + capitalSigma, smallAlpha + finalSigma},
        {capitalAlpha + capitalSigma + " ", smallAlpha + finalSigma + " "},
        {capitalAlpha + capitalSigma + ".", smallAlpha + finalSigma + "."},
        {capitalAlpha + capitalSigma + "1", smallAlpha + finalSigma + "1"},
        {capitalAlpha + capitalSigma + " " + capitalBeta, smallAlpha + smallSigma + " " + smallBeta},
        {capitalAlpha + capitalSigma + capitalSigma, smallAlpha + smallSigma + finalSigma},
        {"1" + capitalSigma, "1" + smallSigma},
        {"A " + capitalSigma + " !", "a " + finalSigma + " !"},
        {capitalSigma + capitalSigma, smallSigma + finalSigma},
        {"a" + smallSigma, "a" + smallSigma},
    };
    for (const Case& c : cases) EXPECT_EQ(fullCase(c.input, false), c.expected) << c.input;
}

// Both small forms uppercase to the same capital sigma, and the surrounding letters make no
// difference.
TEST(FullCase, UppercasingIgnoresContext) {
    EXPECT_EQ(fullCase(capitalAlpha + capitalSigma, true), capitalAlpha + capitalSigma);
    EXPECT_EQ(fullCase(smallAlpha + finalSigma, true), capitalAlpha + capitalSigma);
    EXPECT_EQ(fullCase(capitalSigma, true), capitalSigma);
}

// ß uppercases to "SS", İ lowercases to i plus a combining dot, the ﬁ ligature uppercases to "FI",
// and ŉ to ʼN. Each of these mappings goes one way only: ß lowercases to itself, İ stays İ when
// uppercased, and ﬁ stays ﬁ when lowercased.
TEST(FullCase, FullMappingsMayChangeLength) {
    struct Case {
        std::string input;
        bool upper;
        std::string expected;
    };
    const Case cases[] = {
        {"", true, ""},
        {"", false, ""},
        {"stra\xC3\x9F" "e", true, "STRASSE"},          // ß
        {"\xC3\x9F", false, "\xC3\x9F"},                 // ß lowercases to itself
        {"\xC4\xB0", false, "i\xCC\x87"},                // İ to i + combining dot above
        {"\xC4\xB0", true, "\xC4\xB0"},
        {"\xEF\xAC\x81", true, "FI"},                    // ﬁ ligature
        {"\xEF\xAC\x81", false, "\xEF\xAC\x81"},
        {"\xC5\x89", true, "\xCA\xBC" "N"},             // ŉ
        {"Hello, World 123", false, "hello, world 123"},
        {"Hello, World 123", true, "HELLO, WORLD 123"},
        {"\xE4\xB8\xAD 9 ", true, "\xE4\xB8\xAD 9 "},   // CJK, digit, space unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(fullCase(c.input, c.upper), c.expected) << c.input << " " << c.upper;
}

}  // namespace
}  // namespace vesko::primitives
