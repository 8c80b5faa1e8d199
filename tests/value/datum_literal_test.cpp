// String and character literals read at a cursor, and their writers.
#include <gtest/gtest.h>

#include <string>

#include "value/datum_char_literal.hpp"
#include "value/datum_cursor.hpp"
#include "value/datum_string_literal.hpp"

namespace vesko::value {
namespace {

// The reader's result together with the cursor's byte position afterwards; the position is 0 when
// the text fails to open.
struct LiteralRead {
    Result<Value> value;
    std::size_t position;
};

// Opens a cursor over the text with the given counter and runs the reader on it once.
template <class Reader>
LiteralRead readAt(std::string_view text, IdentityCounter& identities, Reader reader) {
    auto input = openDatumCursor(text, identities);
    if (!input) return {fail(input.error()), 0};
    auto value = reader(*input);
    return {std::move(value), input->position};
}

LiteralRead readString(std::string_view text, IdentityCounter& identities) {
    return readAt(text, identities, [](DatumCursor& input) { return parseString(input); });
}

LiteralRead readChar(std::string_view text) {
    IdentityCounter identities;
    return readAt(text, identities, [](DatumCursor& input) { return parseChar(input); });
}

const std::string prefix = "VKM121 noncanonical datum: ";

// Each success takes exactly one identity: a fresh counter gives the string identity 1 and leaves
// next at 2; raw bytes such as 0x01, 0x7F and NUL pass through unescaped.
TEST(StringLiteral, ResolvesTheFiveEscapesAndKeepsOtherScalarsRaw) {
    const struct {
        std::string text;
        std::string contents;
    } cases[] = {
        {R"("")", ""},
        {R"("a\nb")", "a\nb"},
        {R"("\"")", "\""},
        {R"("\\")", "\\"},
        {R"("\r\t")", "\r\t"},
        {"\"\x01\x7F\xC3\xA9\xF0\x9F\x98\x80\"", "\x01\x7F\xC3\xA9\xF0\x9F\x98\x80"},
        {std::string("\"\0\"", 3), std::string("\0", 1)},
    };
    for (const auto& [text, contents] : cases) {
        IdentityCounter identities;
        const auto read = readString(text, identities);
        ASSERT_TRUE(read.value.has_value()) << text << read.value.error();
        EXPECT_EQ(read.value->asString().text, contents);
        EXPECT_EQ(read.value->asString().identity, 1);
        EXPECT_EQ(identities.next, 2);
    }
}

// A raw tab, newline or carriage return inside a string is refused while other control bytes pass;
// a backslash before a newline is an unknown escape, and a backslash at the very end reports end
// of text rather than an unterminated string.
TEST(StringLiteral, Failures) {
    const struct {
        std::string text;
        std::string detail;
    } cases[] = {
        {R"("\N")", "unknown string escape"},
        {R"("\ ")", "unknown string escape"},
        {R"("\x41")", "unknown string escape"},
        {"\"\\\n\"", "unknown string escape"},
        {"\"a\tb\"", "raw control scalar in string"},
        {"\"a\nb\"", "raw control scalar in string"},
        {"\"a\rb\"", "raw control scalar in string"},
        {"\"abc", "unterminated string"},
        {"\"", "unterminated string"},
        {"\"a\\", "unexpected end of text"},
        {"abc", "expected `\"`"},
    };
    for (const auto& [text, detail] : cases) {
        // The counter starts at 5 so the check below can show that a failure leaves it untouched.
        IdentityCounter identities{5};
        const auto read = readString(text, identities);
        ASSERT_FALSE(read.value.has_value()) << text;
        EXPECT_EQ(read.value.error(), prefix + detail) << text;
        EXPECT_EQ(identities.next, 5) << "a failing literal takes no identity";
    }
}

// Position 3 is just past the closing quote, leaving " b" unread.
TEST(StringLiteral, IdentityComesFromTheCallersCounterAndCursorStopsAfterTheQuote) {
    IdentityCounter identities{5};
    const auto read = readString(R"("a" b)", identities);
    ASSERT_TRUE(read.value.has_value());
    EXPECT_EQ(read.value->asString().identity, 5);
    EXPECT_EQ(identities.next, 6);
    EXPECT_EQ(read.position, 3u);
}

// escapeString writes only the five escapes the reader resolves, so its output reads back to the
// same contents; NUL, ESC, DEL and multibyte scalars stay raw.
TEST(StringLiteral, EscapeStringWritesOnlyTheFiveEscapes) {
    EXPECT_EQ(escapeString("a\"b"), "a\\\"b");
    EXPECT_EQ(escapeString("\\"), "\\\\");
    EXPECT_EQ(escapeString("\n\r\t"), "\\n\\r\\t");
    const std::string raw("\0\x1B\x7F\xC3\xA9\xF0\x9F\x98\x80", 9);
    EXPECT_EQ(escapeString(raw), raw);
}

// A one-scalar literal ends after that scalar even when a delimiter or `#` follows, and a name
// ends at the next delimiter; "#\x" alone is the letter x, while hex digits after x give a value,
// as with x7f or x01.
TEST(CharLiteral, ReadsCodePointsAndStopsWhereTheLiteralEnds) {
    const struct {
        std::string text;
        std::int64_t scalar;
        std::size_t position;
    } cases[] = {
        {"#\\a ", 'a', 3},
        {"#\\a", 'a', 3},
        {"#\\((", '(', 3},
        {"#\\))", ')', 3},
        {"#\\\"x", '"', 3},
        {"#\\;", ';', 3},
        {"#\\`", '`', 3},
        {"#\\space", 32, 7},
        {"#\\newline)", 10, 9},
        {"#\\tab", 9, 5},
        {"#\\return", 13, 8},
        {"#\\null", 0, 6},
        {"#\\x ", 'x', 3},
        {"#\\x)", 'x', 3},
        {"#\\x7f", 127, 5},
        {"#\\x1f", 31, 5},
        {"#\\x0", 0, 4},
        {"#\\x01", 1, 5},
        {"#\\\xCE\xBB", 955, 4},
        {"#\\\xF0\x9F\x98\x80", 0x1F600, 6},
        {"#\\\xC2\xA0", 160, 4},
        {"#\\\x01", 1, 3},
        {"#\\#", '#', 3},
        {"#\\\\", '\\', 3},
    };
    for (const auto& [text, scalar, position] : cases) {
        const auto read = readChar(text);
        ASSERT_TRUE(read.value.has_value()) << text << read.value.error();
        EXPECT_EQ(read.value->asChar(), scalar) << text;
        EXPECT_EQ(read.position, position) << text;
    }
}

// Names are case-sensitive and must end at a delimiter, so "#\Space" and "#\spacex" fail; hex that
// is printable (x20, x41), a surrogate, above 0x10FFFF or 40 digits long is refused, while any
// uppercase or non-hex digit in the run reports the lowercase error even after 40 digits.
TEST(CharLiteral, Failures) {
    const struct {
        std::string text;
        std::string detail;
    } cases[] = {
        {"#\\", "empty character literal"},
        {"#\\ ", "empty character literal"},
        {"#\\\t", "empty character literal"},
        {"#\\\n", "empty character literal"},
        {"#\\\r", "empty character literal"},
        {"#\\Space", "invalid character literal"},
        {"#\\spacex", "invalid character literal"},
        {"#\\e\xCC\x81", "invalid character literal"},
        {"#\\x20", "noncanonical or invalid character hex escape"},
        {"#\\x41", "noncanonical or invalid character hex escape"},
        {"#\\xd800", "noncanonical or invalid character hex escape"},
        {"#\\xdfff", "noncanonical or invalid character hex escape"},
        {"#\\x110000", "noncanonical or invalid character hex escape"},
        {"#\\x" + std::string(40, 'f'), "noncanonical or invalid character hex escape"},
        {"#\\x" + std::string(40, 'f') + "G", "invalid lowercase character hex escape"},
        {"#\\x7F", "invalid lowercase character hex escape"},
        {"#\\xg", "invalid lowercase character hex escape"},
        {"#\\xylophone", "invalid lowercase character hex escape"},
        {"#a", "expected `#\\`"},
    };
    for (const auto& [text, detail] : cases) {
        const auto read = readChar(text);
        ASSERT_FALSE(read.value.has_value()) << text;
        EXPECT_EQ(read.value.error(), prefix + detail) << text;
    }
}

// Named forms come first, then minimal lowercase hex for other control scalars (1 gives x1, 27
// gives x1b, 127 gives x7f), and every other scalar is written raw, including 120 as "#\x" and
// 0x85.
TEST(CharLiteral, RenderCharWritesTheOneCanonicalLiteral) {
    const struct {
        std::int64_t scalar;
        std::string literal;
    } cases[] = {
        {32, "#\\space"}, {10, "#\\newline"}, {9, "#\\tab"}, {13, "#\\return"}, {0, "#\\null"},
        {1, "#\\x1"}, {8, "#\\x8"}, {11, "#\\xb"}, {12, "#\\xc"}, {14, "#\\xe"}, {27, "#\\x1b"},
        {31, "#\\x1f"}, {127, "#\\x7f"}, {120, "#\\x"}, {92, "#\\\\"}, {40, "#\\("},
        {955, "#\\\xCE\xBB"}, {160, "#\\\xC2\xA0"}, {0x85, "#\\\xC2\x85"}, {0x1F600, "#\\\xF0\x9F\x98\x80"},
    };
    for (const auto& [scalar, literal] : cases) EXPECT_EQ(renderChar(scalar), literal) << scalar;
}

// Steps by 1 below 0x3000 and by 97 above, skipping surrogates; the appended ")" gives each
// literal a delimiter to stop at.
TEST(CharLiteral, EveryScalarRoundTrips) {
    for (std::int64_t scalar = 0; scalar <= 0x10FFFF; scalar += (scalar < 0x3000 ? 1 : 97)) {
        if (scalar >= 0xD800 && scalar <= 0xDFFF) continue;
        const std::string literal = renderChar(scalar);
        const auto read = readChar(literal + ")");
        ASSERT_TRUE(read.value.has_value()) << scalar;
        EXPECT_EQ(read.value->asChar(), scalar);
    }
}

// lowerHex writes no prefix and no leading zeros: 0 gives "0" and 1114111 gives "10ffff".
TEST(CharLiteral, LowerHex) {
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0"}, {9, "9"}, {10, "a"}, {15, "f"}, {16, "10"}, {31, "1f"},
        {127, "7f"}, {255, "ff"}, {4096, "1000"}, {1114111, "10ffff"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(lowerHex(value), text);
}

}  // namespace
}  // namespace vesko::value
