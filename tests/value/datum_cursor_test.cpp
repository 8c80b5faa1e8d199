/*
 * Exercises the datum cursor opened over UTF-8 text with a caller-owned identity counter: opening
 * validates the whole text, and then the cursor peeks, advances, matches single scalars or
 * prefixes and reports its byte position. Every failure comes back as a Result carrying a VKM121
 * noncanonical-datum text. The cursor also hands out identities from the counter it was opened
 * with and counts nodes against depth and node limits, and the digit and delimiter classifiers are
 * checked across their ranges.
 */
#include "value/datum_cursor.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vesko::value {
namespace {

// An open failure is recorded as a non-fatal test failure, so this helper suits only texts that
// are expected to open.
DatumCursor cursorOver(std::string_view text, IdentityCounter& identities) {
    auto cursor = openDatumCursor(text, identities);
    if (!cursor) ADD_FAILURE() << cursor.error();
    return std::move(*cursor);
}

// The position counts bytes, not scalars: after the two-byte scalar it is 3 and after the
// four-byte one it is 7.
TEST(DatumCursor, MovesByWholeScalarsAndCountsBytes) {
    IdentityCounter identities;
    DatumCursor input = cursorOver("a\xC3\xA9\xF0\x9F\x98\x80)", identities);  // a, é, U+1F600, )
    const std::pair<char32_t, std::size_t> reads[] = {{U'a', 1}, {U'\u00E9', 3}, {U'\U0001F600', 7}, {U')', 8}};
    for (const auto& [scalar, position] : reads) {
        EXPECT_EQ(peek(input), scalar);
        EXPECT_EQ(*advance(input), scalar);
        EXPECT_EQ(cursorPosition(input), position);
    }
    EXPECT_TRUE(atEnd(input));
}

// A malformed byte anywhere, even after a valid prefix, refuses the whole text at open; the final
// text uses the length constructor so its leading NUL byte stays in the eight accepted bytes.
TEST(DatumCursor, RefusesMalformedUtf8) {
    const std::string malformed[] = {
        "\xFF",              // never a UTF-8 byte
        "\xC0\x80",          // overlong
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // surrogate U+D800
        "\xED\xBF\xBF",      // surrogate U+DFFF
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xC3",              // cut short
        "a\x80",             // stray continuation byte
        "\xE2\x82",          // cut short
    };
    for (const std::string& text : malformed) {
        IdentityCounter identities;
        const auto cursor = openDatumCursor(text, identities);
        ASSERT_FALSE(cursor.has_value()) << text;
        EXPECT_EQ(cursor.error(), "VKM121 noncanonical datum: invalid UTF-8");
    }
    IdentityCounter identities;
    EXPECT_TRUE(openDatumCursor(std::string("\0\xEF\xBB\xBF\xF4\x8F\xBF\xBF", 8), identities));
}

// peek never moves the cursor; at the end peek yields nullopt and advance fails while leaving the
// position at 2.
TEST(DatumCursor, PeekAndAdvance) {
    IdentityCounter identities;
    DatumCursor input = cursorOver("ab", identities);
    EXPECT_EQ(peek(input), U'a');
    EXPECT_EQ(peek(input), U'a');
    EXPECT_EQ(cursorPosition(input), 0u);
    EXPECT_EQ(*advance(input), U'a');
    EXPECT_EQ(*advance(input), U'b');
    EXPECT_TRUE(atEnd(input));
    EXPECT_EQ(peek(input), std::nullopt);
    EXPECT_EQ(advance(input).error(), "VKM121 noncanonical datum: unexpected end of text");
    EXPECT_EQ(cursorPosition(input), 2u);
}

// expect consumes the scalar it reads even when it is the wrong one, so after the failed check on
// x the next expect sees the `)`.
TEST(DatumCursor, ExpectNamesTheExpectedScalarAndConsumesTheOneRead) {
    IdentityCounter identities;
    DatumCursor input = cursorOver("x)", identities);
    EXPECT_EQ(expect(input, U')').error(), "VKM121 noncanonical datum: expected `)`");
    EXPECT_EQ(cursorPosition(input), 1u);
    EXPECT_TRUE(expect(input, U')').has_value());
    EXPECT_EQ(expect(input, U')').error(), "VKM121 noncanonical datum: unexpected end of text");
}

// startsAt only compares: a prefix longer than the remaining text is false and the empty prefix is
// always true; a failed consume leaves the position unchanged at 0.
TEST(DatumCursor, StartsAtAndConsume) {
    IdentityCounter identities;
    DatumCursor shortInput = cursorOver("#u8", identities);
    EXPECT_FALSE(startsAt(shortInput, "#u8("));
    EXPECT_TRUE(startsAt(shortInput, ""));
    DatumCursor bytevector = cursorOver("#u8(1)", identities);
    EXPECT_TRUE(startsAt(bytevector, "#u8("));
    EXPECT_FALSE(startsAt(bytevector, "#("));

    DatumCursor vector = cursorOver("#(1)", identities);
    EXPECT_TRUE(consume(vector, "#(").has_value());
    EXPECT_EQ(cursorPosition(vector), 2u);
    DatumCursor bracket = cursorOver("#[1]", identities);
    EXPECT_EQ(consume(bracket, "#(").error(), "VKM121 noncanonical datum: expected `#(`");
    EXPECT_EQ(cursorPosition(bracket), 0u);

    DatumCursor empty = cursorOver("", identities);
    EXPECT_TRUE(startsAt(empty, ""));
    EXPECT_TRUE(consume(empty, "").has_value());
}

// A default counter starts at 1, and each allocation returns the current value then increments the
// counter the cursor was opened with.
TEST(DatumCursor, AllocateIdentityPostIncrementsTheCallersCounter) {
    IdentityCounter identities;
    DatumCursor input = cursorOver("", identities);
    EXPECT_EQ(allocateIdentity(input), 1);
    EXPECT_EQ(allocateIdentity(input), 2);
    EXPECT_EQ(allocateIdentity(input), 3);
    EXPECT_EQ(identities.next, 4);
}

// A depth equal to datumDepthLimit passes and one more fails; with nodes at limit - 1 one call
// succeeds, and the next fails without raising nodes past the limit.
TEST(DatumCursor, CountNodeTestsDepthBeforeCount) {
    IdentityCounter identities;
    DatumCursor input = cursorOver("", identities);
    EXPECT_TRUE(countNode(input, datumDepthLimit).has_value());
    EXPECT_EQ(countNode(input, datumDepthLimit + 1).error(), "VKM121 noncanonical datum: nesting limit exceeded");
    input.nodes = datumNodeLimit - 1;
    EXPECT_TRUE(countNode(input, 0).has_value());
    EXPECT_EQ(countNode(input, 0).error(), "VKM121 noncanonical datum: node limit exceeded");
    EXPECT_EQ(input.nodes, datumNodeLimit);
}

// Only ASCII 0 to 9 count as decimal digits, and hexDigit accepts lowercase a to f only.
TEST(DatumCursor, DigitClassifiers) {
    EXPECT_TRUE(decimalDigit(U'0'));
    EXPECT_TRUE(decimalDigit(U'9'));
    for (const char32_t other : {U'/', U':', U'a', U'\u0663', U'\uFF13'}) EXPECT_FALSE(decimalDigit(other));
    EXPECT_EQ(hexDigit(U'0'), 0);
    EXPECT_EQ(hexDigit(U'9'), 9);
    EXPECT_EQ(hexDigit(U'a'), 10);
    EXPECT_EQ(hexDigit(U'f'), 15);
    for (const char32_t other : {U'g', U'A', U'F', U'`', U' '}) EXPECT_EQ(hexDigit(other), std::nullopt);
}

// Every scalar below 0x3000 is checked, so any scalar not among the fifteen listed, such as `#`,
// must not be a delimiter.
TEST(DatumCursor, DelimitersAreExactlyFifteenScalars) {
    const std::u32string delimiters = U" \t\n\r()[]{}\";'`,";
    for (char32_t scalar = 0; scalar < 0x3000; ++scalar) {
        EXPECT_EQ(delimiter(scalar), delimiters.find(scalar) != std::u32string::npos) << static_cast<std::uint32_t>(scalar);
    }
}

}  // namespace
}  // namespace vesko::value
