// Whole texts through the reader: what it accepts, the failure of every malformed text, the
// limits and the identities it draws.
#include "value/datum_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "value/datum_writer.hpp"

namespace vesko::value {
namespace {

// Every reader failure message starts with this prefix, so each expected failure below is written
// as prefix plus detail and compared as a whole string.
const std::string prefix = "VKM121 noncanonical datum: ";

// Concatenates `piece` `times` times, and gives an empty string for zero; the nesting and
// node-limit texts are built from it.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t index = 0; index < times; ++index) text += piece;
    return text;
}

// Turns a parse result into one string so each check is a single EXPECT_EQ: the bare word
// "accepted" on success, or else the reader's full error message with its prefix.
std::string failureOf(std::string_view text) {
    const auto value = parseCanonicalDatum(text);
    return value ? std::string("accepted") : value.error();
}

// Each text must parse and then render back byte for byte, so every entry is a text the reader
// takes as canonical. This includes tokens such as "+1", "--1", ".5" and "a#b", which are accepted
// whatever kind they read as. It also includes the largest finite double written out in full and a
// real with 323 zeros after the point.
TEST(DatumReader, AcceptsCanonicalTextsAndRendersThemBack) {
    const std::string accepted[] = {
        "#t", "#f", "0", "-12", "123456789012345678901234567890", "1/2", "-3/4",
        "0.0", "-0.0", "1.0", "-1.5", "0.1", "0.30000000000000004", "0.0000001",
        "1000000000000000.0", "1152921504606847000.0",
        "17976931348623157" + std::string(292, '0') + ".0",
        "0." + std::string(323, '0') + "5",
        "abc", "+", "-", "+1", "--1", "-a", ".5", "-.5", "..", "...", ".a", "a.", "/", "a/b", "call/cc",
        "<=", "string->symbol", "a#b", "x|y", "-/2", "\xCE\xBB", "()", "(a)", "(a b c)", "(a . b)",
        "((a . b) . c)", "(1 . #(2))", "(a .b)", "(#t #f)", "(())", "#()", "#(1 2 3)", "#(#() #())",
        "#((a . b) c)", "#u8()", "#u8(0 1 255)", "#u8(7)", "#u8(10)", "#u8(200)",
        "\"\"", "\"a\\\"b\"", "(\"a\" #u8(1) (b))", "#\\space", "#\\x", "#\\x1", "#\\(",
        "(#\\) #\\( #\\space)", "(1 2 . 3)", "#(#u8() \"\" #\\a 1/3 -0.0 sym)",
    };
    // ASSERT stops at the first text that fails to parse and prints that text with its error; the
    // render check then runs only on a value that was read.
    for (const std::string& text : accepted) {
        const auto value = parseCanonicalDatum(text);
        ASSERT_TRUE(value.has_value()) << text << ": " << value.error();
        EXPECT_EQ(renderValue(*value), text);
    }
}

// The expected detail shows which check fires first for each bad text. "(" and "(a " report an
// empty atom, while "(a" reports the separator. A vector reports "expected ` `" where a list
// reports "list separator must be one space". "(1 . (2))" reads but fails only because the
// writer's text of that value is "(1 2)".
TEST(DatumReader, FailureOfEveryMalformedText) {
    const struct {
        std::string text;
        std::string detail;
    } cases[] = {
        // reader core
        {"", "empty atom"}, {" 1", "empty atom"}, {"\t1", "empty atom"}, {")", "empty atom"},
        {"]", "empty atom"}, {"'a", "empty atom"}, {";x", "empty atom"},
        {"1 ", "trailing text"}, {"1\n", "trailing text"}, {"1 2", "trailing text"},
        {"(1))", "trailing text"}, {"a;b", "trailing text"}, {"abc)", "trailing text"},
        {"#(1)x", "trailing text"},
        {"(1 . (2))", "parse/render byte mismatch"}, {"(1 . ())", "parse/render byte mismatch"},
        {"(a . (b . c))", "parse/render byte mismatch"}, {"(() . ())", "parse/render byte mismatch"},
        {"#\\x0", "parse/render byte mismatch"}, {"#\\x01", "parse/render byte mismatch"},
        {"#\\x007f", "parse/render byte mismatch"}, {"#\\xa", "parse/render byte mismatch"},
        {"#\\\x01", "parse/render byte mismatch"},
        {"\xFF", "invalid UTF-8"}, {"\"\xED\xA0\x80\"", "invalid UTF-8"},
        // lists
        {"( )", "empty atom"}, {"(a )", "empty atom"}, {"( a)", "empty atom"}, {"(a  b)", "empty atom"},
        {"(a . )", "empty atom"}, {"(a . ", "empty atom"}, {"(", "empty atom"}, {"(a ", "empty atom"},
        {"(a", "list separator must be one space"}, {"(a b", "list separator must be one space"},
        {"(a(b))", "list separator must be one space"}, {"(a\tb)", "list separator must be one space"},
        {"(a\nb)", "list separator must be one space"}, {"(\"a\"b)", "list separator must be one space"},
        {"(a . b c)", "expected `)`"}, {"(a . b . c)", "expected `)`"},
        {"(a . b", "unexpected end of text"},
        {"(. a)", "invalid symbol token"}, {"(a .)", "invalid symbol token"}, {"(a .", "invalid symbol token"},
        {"(a . . b)", "invalid symbol token"},
        // vectors and bytevectors
        {"#( )", "empty atom"}, {"#(1 )", "empty atom"}, {"#( 1)", "empty atom"}, {"#(1  2)", "empty atom"},
        {"#(", "empty atom"}, {"#(1 ", "empty atom"},
        {"#(1(2))", "expected ` `"}, {"#(1,2)", "expected ` `"}, {"#(1\t2)", "expected ` `"},
        {"#(\"a\"b)", "expected ` `"},
        {"#(1", "unexpected end of text"}, {"#(1 2", "unexpected end of text"},
        {"#(a . b)", "invalid symbol token"}, {"#(a .)", "invalid symbol token"},
        {"#u8( )", "invalid bytevector byte"}, {"#u8(1 )", "invalid bytevector byte"},
        {"#u8( 1)", "invalid bytevector byte"}, {"#u8(1  2)", "invalid bytevector byte"},
        {"#u8(", "invalid bytevector byte"}, {"#u8(1 ", "invalid bytevector byte"},
        {"#u8(00)", "invalid bytevector byte"}, {"#u8(01)", "invalid bytevector byte"},
        {"#u8(007)", "invalid bytevector byte"}, {"#u8(0x10)", "invalid bytevector byte"},
        {"#u8(-1)", "invalid bytevector byte"}, {"#u8(+1)", "invalid bytevector byte"},
        {"#u8(1a)", "invalid bytevector byte"}, {"#u8(1.0)", "invalid bytevector byte"},
        {"#u8(1e2)", "invalid bytevector byte"}, {"#u8(#t)", "invalid bytevector byte"},
        {"#u8(a)", "invalid bytevector byte"}, {"#u8(999a)", "invalid bytevector byte"},
        {"#u8(\xD9\xA3)", "invalid bytevector byte"}, {"#u8(\xEF\xBC\x91)", "invalid bytevector byte"},
        {"#u8(256)", "bytevector byte outside 0..255"}, {"#u8(1000)", "bytevector byte outside 0..255"},
        {"#u8(99999999999999999999999999)", "bytevector byte outside 0..255"},
        {"#u8(1,2)", "expected ` `"}, {"#u8(1(2))", "expected ` `"}, {"#u8(1;2)", "expected ` `"},
        {"#u8(1\t2)", "expected ` `"}, {"#u8(1", "unexpected end of text"},
        {"#u8(1 2", "unexpected end of text"},
        // atoms
        {"#T", "invalid symbol token"}, {"#true", "invalid symbol token"}, {"#", "invalid symbol token"},
        {"#x1", "invalid symbol token"}, {"#t1", "invalid symbol token"}, {".", "invalid symbol token"},
        {"#u8", "invalid symbol token"}, {"#<procedure>", "invalid symbol token"},
        {"-5a", "invalid number token"}, {"1a", "invalid number token"},
        // numbers
        {"007", "integer has a leading zero"}, {"-00", "integer has a leading zero"}, {"-0", "negative zero"},
        {"2/4", "rational is not reduced canonical text"}, {"4/2", "rational is not reduced canonical text"},
        {"1/1", "rational is not reduced canonical text"}, {"0/1", "rational is not reduced canonical text"},
        {"1/-2", "negative denominator"}, {"1/0", "rational denominator is zero"},
        {"1/2/3", "invalid rational"}, {"1.5/2", "invalid integer"}, {"1/2x", "invalid integer"},
        {"1/", "invalid integer"}, {"1/x", "invalid integer"},
        {"12abc", "invalid number token"}, {"1-2", "invalid number token"}, {"1+", "invalid number token"},
        {"0x10", "invalid number token"}, {"1.5.2", "invalid number token"}, {"1e5e5", "invalid number token"},
        {"1e5.5", "invalid number token"},
        {"1.", "real has no fractional digits"}, {"1.e5", "real has no fractional digits"},
        {"1e", "real has no exponent digits"}, {"1e+", "real has no exponent digits"},
        {"1.5E-", "real has no exponent digits"},
        {"1e3", "real is not canonical"}, {"1E3", "real is not canonical"}, {"1.5e0", "real is not canonical"},
        {"1.50", "real is not canonical"}, {"00.5", "real is not canonical"}, {"01.5", "real is not canonical"},
        {"12345678901234567.0", "real is not canonical"}, {"1e-400", "real is not canonical"},
        {"0e99999999999999999999", "real is not canonical"}, {"1e-99999999999999999999", "real is not canonical"},
        {"1e400", "invalid real"}, {"-1e400", "invalid real"}, {"1e99999999999999999999", "invalid real"},
        {"1" + std::string(309, '0') + ".0", "invalid real"},
        // characters and strings inside structures
        {"(#\\x20)", "noncanonical or invalid character hex escape"},
        {"(\"a\\q\")", "unknown string escape"},
    };
    // The text is streamed on failure so that the failing case can be told apart among the roughly
    // 150 cases.
    for (const auto& [text, detail] : cases) EXPECT_EQ(failureOf(text), prefix + detail) << text;
}

TEST(DatumReader, NestingLimit) {
    EXPECT_EQ(failureOf(repeated("(", 1025) + repeated(")", 1025)), "accepted");
    EXPECT_EQ(failureOf(repeated("(", 1026) + repeated(")", 1026)), prefix + "nesting limit exceeded");
    EXPECT_EQ(failureOf(repeated("(", 1024) + "a" + repeated(")", 1024)), "accepted");
    EXPECT_EQ(failureOf(repeated("(", 1025) + "a" + repeated(")", 1025)), prefix + "nesting limit exceeded");
    EXPECT_EQ(failureOf(repeated("#(", 1025) + repeated(")", 1025)), "accepted");
    EXPECT_EQ(failureOf(repeated("#(", 1026) + repeated(")", 1026)), prefix + "nesting limit exceeded");
    EXPECT_EQ(failureOf(repeated("#(", 1024) + "#u8(1 2 3)" + repeated(")", 1024)), "accepted");
    EXPECT_EQ(failureOf(repeated("(a . ", 1024) + "b" + repeated(")", 1024)), prefix + "parse/render byte mismatch");
    EXPECT_EQ(failureOf(repeated("(a . ", 1025) + "b" + repeated(")", 1025)), prefix + "nesting limit exceeded");
    // The limit is tested before anything of the datum is looked at.
    EXPECT_EQ(failureOf(repeated("(", 1025) + "1x" + repeated(")", 1025)), prefix + "nesting limit exceeded");
    // Here the innermost "(a . b)" is the 1025th list around `b`, so the depth check fires even
    // though the parens are balanced.
    EXPECT_EQ(failureOf(repeated("(", 1024) + "(a . b)" + repeated(")", 1024)), prefix + "nesting limit exceeded");
    // Far past the limit: refused at depth 1025 without reading further.
    EXPECT_EQ(failureOf(repeated("(", 1'000'000)), prefix + "nesting limit exceeded");
}

// Elements are counted rather than bytes: 99999 list or vector elements pass and 100000 fail. A
// 200000-byte bytevector passes, so its bytes are not counted as nodes.
TEST(DatumReader, NodeLimit) {
    // Produces `count` ones separated by single spaces; `count` must be at least 1 here.
    const auto listOf = [](std::size_t count) { return "(" + repeated("1 ", count - 1) + "1)"; };
    EXPECT_EQ(failureOf(listOf(99999)), "accepted");
    EXPECT_EQ(failureOf(listOf(100000)), prefix + "node limit exceeded");
    const auto vectorOf = [](std::size_t count) { return "#(" + repeated("1 ", count - 1) + "1)"; };
    EXPECT_EQ(failureOf(vectorOf(99999)), "accepted");
    EXPECT_EQ(failureOf(vectorOf(100000)), prefix + "node limit exceeded");
    EXPECT_EQ(failureOf("#u8(" + repeated("7 ", 199999) + "7)"), "accepted");
    // A dotted tail is a datum of its own; the limit wins over whatever the refused datum holds.
    EXPECT_EQ(failureOf("(" + repeated("1 ", 99998) + ". 2)"), "accepted");
    // 99999 elements plus the dotted tail are 100000 datums, one more than the line above, which
    // has 99998 elements plus the tail.
    EXPECT_EQ(failureOf("(" + repeated("1 ", 99999) + ". 2)"), prefix + "node limit exceeded");
    EXPECT_EQ(failureOf("(" + repeated("1 ", 99999) + "1x)"), prefix + "node limit exceeded");
    EXPECT_EQ(failureOf("(" + repeated("1 ", 99998) + "1x)"), prefix + "invalid number token");
    // Each parse counts from zero, also on a shared counter.
    IdentityCounter identities;
    EXPECT_TRUE(parseCanonicalDatumWithIdentities(listOf(60000), identities));
    EXPECT_TRUE(parseCanonicalDatumWithIdentities(listOf(60000), identities));
    // The counter starts at 1 and each list of 60000 draws one identity per pair while the
    // integers draw none: 1 + 60000 + 60000 = 120001. Both parses pass even though 120000 nodes in
    // total exceed the limit, because each parse counts its own nodes.
    EXPECT_EQ(identities.next, 120001);
}

// The strings draw 1 and 2 before any pair, and the pairs draw from the last to the first, so the
// outer pair gets 4 and the counter ends at 5. Symbols and integers draw nothing.
TEST(DatumReader, IdentitiesAreDrawnContentsFirstAndLastPairFirst) {
    IdentityCounter identities;
    const auto list = parseCanonicalDatumWithIdentities(R"(("a" "b"))", identities);
    ASSERT_TRUE(list);
    const PairValue& first = list->asPair();
    const PairValue& second = first.cdr.asPair();
    EXPECT_EQ(first.car.asString().identity, 1);
    EXPECT_EQ(second.car.asString().identity, 2);
    EXPECT_EQ(second.identity, 3);
    EXPECT_EQ(first.identity, 4);
    EXPECT_EQ(identities.next, 5);

    // parseCanonicalDatum starts its own counter at 1. The vector's items draw 1 to 3 and the
    // vector draws 4 after them; the symbol inside "(b)" draws nothing.
    const auto vector = parseCanonicalDatum(R"(#("a" #u8(1) (b)))");
    ASSERT_TRUE(vector);
    const VectorValue& items = vector->asVector();
    // A vector that is read is immutable.
    EXPECT_FALSE(items.mutable_);
    EXPECT_EQ(items.items[0].asString().identity, 1);
    EXPECT_EQ(items.items[1].asBytevector().identity, 2);
    EXPECT_EQ(items.items[2].asPair().identity, 3);
    EXPECT_EQ(items.identity, 4);

    const auto dotted = parseCanonicalDatum("((a . b) . c)");
    ASSERT_TRUE(dotted);
    // In "((a . b) . c)" the car pair draws 1 before the outer pair draws 2, because contents are
    // drawn first.
    EXPECT_EQ(dotted->asPair().car.asPair().identity, 1);
    EXPECT_EQ(dotted->asPair().identity, 2);
}

// A failed parse still advances the caller's counter: the string draws 8 before the trailing " 1"
// is rejected, so `next` moves to 9.
TEST(DatumReader, CounterKeepsIdentitiesDrawnBeforeAFailure) {
    IdentityCounter identities{7};
    const auto string = parseCanonicalDatumWithIdentities("\"s\"", identities);
    ASSERT_TRUE(string);
    EXPECT_EQ(string->asString().identity, 7);
    EXPECT_EQ(identities.next, 8);
    EXPECT_EQ(parseCanonicalDatumWithIdentities("\"s\" 1", identities).error(), prefix + "trailing text");
    EXPECT_EQ(identities.next, 9);
    // Without a caller's counter, each parse starts again at 1, whatever the shared counter holds.
    EXPECT_EQ(parseCanonicalDatum("\"s\"")->asString().identity, 1);
}

// The reader scans strings and checks UTF-8 several bytes at a time: a byte that matters must
// count wherever it falls within or across those blocks.
TEST(DatumReader, SpecialBytesAtEveryOffsetOfAString) {
    // Escapes, raw control bytes that the reader accepts, and UTF-8 sequences of two, three and
    // four bytes. Raw newline and tab are absent because they are rejected below.
    const std::string special[] = {"\\n", "\\\"", "\\\\", "\x01", "\x0B", "\x0C", "\x0E", "\x1F", "\x7F",
                                   "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    // The content is always `offset` copies of 'a', the piece, then 19 - offset copies of 'b', so
    // only the position of the piece moves across the first 20 bytes.
    for (std::size_t offset = 0; offset < 20; ++offset) {
        for (const std::string& piece : special) {
            const std::string text = "\"" + std::string(offset, 'a') + piece + std::string(19 - offset, 'b') + "\"";
            EXPECT_EQ(failureOf(text), "accepted") << offset << ' ' << piece;
        }
        const std::string before(offset, 'a');
        const std::string after(19 - offset, 'b');
        // A raw newline or tab is refused, while the raw 0x0B, 0x0C, 0x0E, 0x1F and 0x7F above are
        // accepted.
        EXPECT_EQ(failureOf("\"" + before + "\n" + after + "\""), prefix + "raw control scalar in string") << offset;
        EXPECT_EQ(failureOf("\"" + before + "\t" + after + "\""), prefix + "raw control scalar in string") << offset;
        EXPECT_EQ(failureOf("\"" + before + "\\x" + after + "\""), prefix + "unknown string escape") << offset;
        // A backslash followed by a non-ASCII scalar is an unknown escape, just as a backslash
        // followed by 'x' is.
        EXPECT_EQ(failureOf("\"" + before + "\\\xC3\xA9" + after + "\""), prefix + "unknown string escape") << offset;
        // An unescaped quote ends the string early, so the remaining 'b's and the closing quote
        // are reported as trailing text.
        EXPECT_EQ(failureOf("\"" + before + "\"" + after + "\""), prefix + "trailing text") << offset;
        // A lone backslash at the end of the text is reported as the end of the text, not as an
        // unterminated string.
        EXPECT_EQ(failureOf("\"" + before + "\\"), prefix + "unexpected end of text") << offset;
        EXPECT_EQ(failureOf("\"" + before), prefix + "unterminated string") << offset;
        // Malformed UTF-8 anywhere wins over every other failure, before or after it.
        for (const std::string bad : {"\x80", "\xC3", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC0\xAF"}) {
            EXPECT_EQ(failureOf("\"" + before + bad + after + "\""), prefix + "invalid UTF-8") << offset;
            // The stray " ] " would fail to read by itself, yet a bad byte at the very end is
            // still what is reported, so UTF-8 is checked over the whole text before parsing.
            EXPECT_EQ(failureOf("(" + before + " ] " + after + bad), prefix + "invalid UTF-8") << offset;
        }
    }
}

// A text that reads but is not the writer's text of its value fails only once the whole text has
// read, so a later failure wins, wherever in the value the difference lies.
TEST(DatumReader, RoundTripMismatchAnywhereLosesToLaterFailures) {
    // The first two cases differ from the writer's text deep inside a value. "(1 . #(2))" is
    // already canonical because a vector tail is not a list. Each of the last three fails in some
    // other way after an earlier mismatch, and that later failure is what is reported.
    const std::pair<std::string, std::string> cases[] = {
        {"#(\"s\" (a (b . ())) 1.5)", "parse/render byte mismatch"},
        {"(x #(#\\x1f #\\x0))", "parse/render byte mismatch"},
        {"(\"\xCE\xBB\" . \"t\")", "accepted"},
        {"(1 . #(2))", "accepted"},
        {"(#\\x7f . #\\\x01)", "parse/render byte mismatch"},
        {"((1 . (2)) x", "list separator must be one space"},
        {"(#\\x0 . y))", "trailing text"},
        {"(#\\x0 \"\n\")", "raw control scalar in string"},
    };
    for (const auto& [text, outcome] : cases) {
        // "accepted" carries no prefix because failureOf returns it bare.
        EXPECT_EQ(failureOf(text), outcome == "accepted" ? outcome : prefix + outcome) << text;
    }
}

TEST(DatumReader, ValuesOfAtoms) {
    EXPECT_TRUE(parseCanonicalDatum("#t")->asBool());
    EXPECT_FALSE(parseCanonicalDatum("#f")->asBool());
    EXPECT_EQ(parseCanonicalDatum("a/b")->asSymbol(), "a/b");
    EXPECT_EQ(parseCanonicalDatum("()")->kind(), ValueKind::NilValue);
    EXPECT_EQ(parseCanonicalDatum("-5")->kind(), ValueKind::IntValue);
    EXPECT_EQ(parseCanonicalDatum("-3/4")->kind(), ValueKind::RationalValue);
    // -0.0 compares equal to 0.0, so signbit is what shows that the reader kept the sign.
    const double negativeZero = parseCanonicalDatum("-0.0")->asReal();
    EXPECT_EQ(negativeZero, 0.0);
    EXPECT_TRUE(std::signbit(negativeZero));
    // The 323 zeros followed by 5 read as the smallest positive subnormal double.
    EXPECT_EQ(parseCanonicalDatum("0." + std::string(323, '0') + "5")->asReal(), 4.9406564584124654e-324);
    // ".b" after a space is a symbol, so "(a .b)" is a two-element list and not a dotted pair.
    EXPECT_EQ(parseCanonicalDatum("(a .b)")->asPair().cdr.asPair().car.asSymbol(), ".b");
}

}  // namespace
}  // namespace vesko::value
