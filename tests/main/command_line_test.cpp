/*
 * Tests the argument readers. positionals separates command words from options, option finds an
 * option's value, and toInt parses a signed 64-bit integer; requiredOption, intOption and
 * bigintOption build on these and report VKM001 errors. Every reader follows one rule for values:
 * an option takes the next argument as its value unless that argument starts with "-" and is
 * longer than "-". A "--name=value" argument carries its own value, and after the first lone "--"
 * nothing is an option.
 */
#include "main/command_line.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "main/option_readers.hpp"

namespace vesko::cli {
namespace {

using Args = std::vector<std::string>;

// "-v" counts as an option and takes "inspect" as its value. "--flag" takes nothing because
// "--other" follows it, so "word" becomes the value of "--other". Only the first "--" ends
// options; a later one is positional.
TEST(CommandLine, PositionalsSkipOptionsAndTheirValues) {
    const struct {
        Args args;
        Args positional;
    } cases[] = {
        {{}, {}},
        {{"inspect", "--bytecode", "a.bin"}, {"inspect"}},
        {{"--bytecode", "a.bin", "inspect"}, {"inspect"}},
        {{"--input", "inspect", "--bytecode", "a.bin"}, {}},
        {{"inspect", "--", "--bytecode", "a.bin"}, {"inspect", "--bytecode", "a.bin"}},
        {{"--", "a", "--", "b"}, {"a", "--", "b"}},
        {{"-", ""}, {"-", ""}},
        {{"--x=1", "run-local"}, {"run-local"}},
        {{"-v", "inspect"}, {}},
        {{"--flag", "--other", "word"}, {}},
        {{"--flag", "--", "word"}, {"word"}},
        {{"inspect", "run-local", "--bytecode", "a"}, {"inspect", "run-local"}},
        {{"--opt", ""}, {}},
        {{"--opt", "-"}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(positionals(c.args), c.positional) << ::testing::PrintToString(c.args);
}

// The first occurrence that has a value wins. In the third case the first "--input" is followed by
// another option, so "b" from the second one is returned. Names must match exactly, including both
// dashes. "--input=" gives an empty value, while a bare "--input" gives none.
TEST(CommandLine, OptionGivesTheFirstValueInArgumentOrder) {
    const std::optional<std::string> none;
    const struct {
        Args args;
        std::optional<std::string> value;
    } cases[] = {
        {{"--input=a", "--input", "b"}, "a"},
        {{"--input", "a", "--input=b"}, "a"},
        {{"--input", "--bytecode", "c.bin", "--input", "b"}, "b"},
        {{"--input"}, none},
        {{"--input="}, ""},
        {{"--input", ""}, ""},
        {{"--input", "-"}, "-"},
        {{"--input", "-5"}, none},
        {{"--input=-5"}, "-5"},
        {{"--input=a=b"}, "a=b"},
        {{"--", "--input", "a"}, none},
        {{"--inputs", "a"}, none},
        {{"--inputx=a"}, none},
        {{"-input", "a"}, none},
        {{"x", "--input", "y"}, "y"},
    };
    for (const auto& c : cases) EXPECT_EQ(option(c.args, "--input"), c.value) << ::testing::PrintToString(c.args);
}

// Surrounding whitespace is trimmed, including the non-ASCII spaces of the third case, and one
// optional sign is allowed. Only ASCII digits count. Values beyond the 64-bit signed range are
// rejected rather than wrapped.
TEST(CommandLine, ToIntAcceptsSignedAsciiDigitsInRange) {
    const std::optional<std::int64_t> none;
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {" 42 ", 42},
        {"\t42\n", 42},
        {"\u00a042\u3000", 42},
        {"+7", 7},
        {"007", 7},
        {"-0", 0},
        {"-12", -12},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", none},
        {"-9223372036854775809", none},
        {"99999999999999999999", none},
        {"", none},
        {" ", none},
        {"+", none},
        {"-", none},
        {"+-1", none},
        {"1_000", none},
        {"1e3", none},
        {"4.0", none},
        {"0x10", none},
        {"4 2", none},
        {"\u0663", none},  // ARABIC-INDIC DIGIT THREE
    };
    for (const auto& c : cases) EXPECT_EQ(toInt(c.text), c.value) << c.text;
}

// An empty value still counts as present; only an absent value is an error.
TEST(OptionReaders, RequiredOptionTakesAnyPresentValue) {
    EXPECT_EQ(requiredOption(Args{"--request="}, "--request"), "");
    EXPECT_EQ(requiredOption(Args{"--request", "r.json"}, "--request"), "r.json");
    EXPECT_EQ(requiredOption(Args{"--request"}, "--request"),
              std::unexpected("VKM001 missing required option --request"));
    EXPECT_EQ(requiredOption(Args{"--", "--request", "r"}, "--request"),
              std::unexpected("VKM001 missing required option --request"));
}

// The fallback 99 is returned whenever no value is given. That includes "-5" as a separate
// argument, which is not a value. A given value outside the 64-bit range reports "must be an
// integer", since toInt rejects it.
TEST(OptionReaders, IntOptionTestsOnlyAGivenValue) {
    const struct {
        Args args;
        Result<std::int64_t> result;
    } cases[] = {
        {{}, 99},
        {{"--output-bytes"}, 99},
        {{"--output-bytes", "-5"}, 99},
        {{"--output-bytes", "12"}, 12},
        {{"--output-bytes= 0 "}, 0},
        {{"--output-bytes=-5"}, std::unexpected("VKM001 --output-bytes must be nonnegative")},
        {{"--output-bytes=-1"}, std::unexpected("VKM001 --output-bytes must be nonnegative")},
        {{"--output-bytes=abc"}, std::unexpected("VKM001 --output-bytes must be an integer")},
        {{"--output-bytes="}, std::unexpected("VKM001 --output-bytes must be an integer")},
        {{"--output-bytes=9223372036854775808"}, std::unexpected("VKM001 --output-bytes must be an integer")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intOption(c.args, "--output-bytes", 99), c.result) << ::testing::PrintToString(c.args);
    }
}

// Unlike intOption, values beyond 64 bits are accepted. A sign, leading zeros, surrounding spaces
// and "-0" are all allowed and normalized, as the expected decimal texts show.
TEST(OptionReaders, BigintOptionAcceptsEveryParsableDecimal) {
    using lib::bigint::BigInt;
    const BigInt fallback = lib::bigint::fromInt(100000000);
    const struct {
        Args args;
        Result<std::string> result;  // decimal text of the value
    } cases[] = {
        {{}, "100000000"},
        {{"--machine-transitions", "-1"}, "100000000"},
        {{"--machine-transitions", "18446744073709551616"}, "18446744073709551616"},
        {{"--machine-transitions=+5"}, "5"},
        {{"--machine-transitions= 5 "}, "5"},
        {{"--machine-transitions=007"}, "7"},
        {{"--machine-transitions=-0"}, "0"},
        {{"--machine-transitions=-1"}, std::unexpected("VKM001 --machine-transitions must be nonnegative")},
        {{"--machine-transitions=12a"},
         std::unexpected("VKM001 --machine-transitions must be a canonical decimal integer")},
        {{"--machine-transitions="},
         std::unexpected("VKM001 --machine-transitions must be a canonical decimal integer")},
    };
    for (const auto& c : cases) {
        const auto result = bigintOption(c.args, "--machine-transitions", fallback);
        // Turns a value into its decimal text so that both outcomes compare against the table's
        // Result<std::string>.
        const Result<std::string> text =
            result ? Result<std::string>(lib::bigint::toString(*result)) : std::unexpected(result.error());
        EXPECT_EQ(text, c.result) << ::testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace vesko::cli
