/*
 * Checks the UTF-8 routines against each other. Every refused sequence must fail isValidUtf8 and
 * bytes::decodeUtf8 with the same message. Every accepted scalar must decode through
 * decodeUtf8Scalar to its value and byte length, and re-encode through appendUtf8 to the same
 * bytes. Boundary cases take the first and last scalar of each encoded length and both sides of
 * the surrogate gap, and one loop round-trips all scalar values.
 */
#include "std/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

#include "std/bytes.hpp"

namespace vesko::lib {
namespace {

TEST(Utf8Decode, RefusesEveryIllFormedSequence) {
    const std::string refused[] = {
        "\xFF", "\xFE", "\x80", "\xBF",          // never a lead byte
        "\xC0\x80", "\xC1\xBF",                  // overlong two-byte forms
        "\xE0\x80\x80", "\xE0\x9F\xBF",          // overlong three-byte forms
        "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF",  // overlong four-byte forms
        "\xED\xA0\x80", "\xED\xBF\xBF",          // surrogates U+D800, U+DFFF
        "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",  // above U+10FFFF
        "\xC3", "\xE2\x82", "\xF0\x9F\x98",      // cut short
        "\xC3\x28", "\xE2\x28\xA1", "\xF0\x9F\x28\x80",  // continuation missing
        "a\xC3", "\xC3\xA9\xA9",                 // stray byte after a good character
    };
    for (const std::string& text : refused) {
        // The trace shows the bytes in hex, since ill-formed text would not print readably.
        SCOPED_TRACE(bytes::toHex(bytes::encodeUtf8(text)));
        EXPECT_FALSE(isValidUtf8(text));
        // The byte decoder must refuse exactly what isValidUtf8 refuses, with this exact error
        // text.
        EXPECT_EQ(bytes::decodeUtf8(bytes::encodeUtf8(text)).error(), "Bytes.decodeUtf8: invalid UTF-8");
    }
}

TEST(Utf8Decode, AcceptsTheBoundariesOfEveryRange) {
    const struct {
        std::string text;
        char32_t scalar;
    } cases[] = {
        {std::string("\0", 1), 0x0},  {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},           {"\xC3\xA9", 0xE9},        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},      {"\xED\x9F\xBF", 0xD7FF},  {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBB\xBF", 0xFEFF},     {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000}, {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& c : cases) {
        // Cast so the trace prints the number rather than a character.
        SCOPED_TRACE(static_cast<std::uint32_t>(c.scalar));
        std::optional<DecodedScalar> decoded = decodeUtf8Scalar(c.text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->scalar, c.scalar);
        // length is the count of bytes consumed, e.g. 2 for "\xC3\xA9".
        EXPECT_EQ(decoded->length, c.text.size());
        std::string encoded;
        appendUtf8(encoded, c.scalar);
        EXPECT_EQ(encoded, c.text);
        EXPECT_EQ(bytes::decodeUtf8(bytes::encodeUtf8(c.text)).value(), c.text);
    }
}

TEST(Utf8Decode, EveryScalarValueRoundTrips) {
    // With the surrogates skipped, this runs 0x110000 - 0x800 = 1,112,064 times.
    for (char32_t scalar = 0; scalar <= 0x10FFFF; ++scalar) {
        // Surrogates U+D800..U+DFFF are not scalar values, and appendUtf8 throws for both ends of
        // that range (see the last test), so the loop jumps over all of it.
        if (scalar == 0xD800) scalar = 0xE000;
        std::string encoded;
        appendUtf8(encoded, scalar);
        std::optional<DecodedScalar> decoded = decodeUtf8Scalar(encoded);
        // ASSERT stops at the first mismatch, so a broken encoder reports one scalar instead of
        // flooding the log.
        ASSERT_TRUE(decoded && decoded->scalar == scalar && decoded->length == encoded.size()) << static_cast<std::uint32_t>(scalar);
    }
}

// Validation skips ASCII a word at a time, so every sequence is judged again at every offset
// within and across an 8-byte word, and cut short by the end of the text right after a word.
TEST(Utf8Decode, JudgesASequenceAlikeAtEveryOffsetAmongAscii) {
    const struct {
        std::string sequence;
        bool valid;
    } cases[] = {
        {"\xC3\xA9", true},      {"\xE2\x82\xAC", true},  {"\xF0\x9F\x98\x80", true}, {"\x7F", true},
        {"\x80", false},         {"\xFF", false},          {"\xC0\x80", false},         {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false}, {"\xC3", false},     {"\xE2\x82", false},         {"\xF0\x9F\x98", false},
    };
    for (const auto& c : cases) {
        // Offsets 0..17 place the sequence at every position across more than two 8-byte words.
        for (std::size_t before = 0; before <= 17; ++before) {
            // Lengths near 8 and 16 put the end of the text just before, at and after a word
            // boundary; 0 lets a cut-short sequence end the text.
            for (std::size_t after : {0, 1, 6, 7, 8, 9, 15, 16}) {
                const std::string text = std::string(before, 'a') + c.sequence + std::string(after, 'z');
                SCOPED_TRACE(bytes::toHex(bytes::encodeUtf8(text)));
                EXPECT_EQ(isValidUtf8(text), c.valid);
            }
        }
    }
}

TEST(Utf8Decode, ByteOrderMarkAndEmptyInput) {
    // A leading byte order mark is kept as ordinary text, not stripped.
    EXPECT_EQ(bytes::decodeUtf8(bytes::encodeUtf8("\xEF\xBB\xBFx")).value(), "\xEF\xBB\xBFx");
    EXPECT_EQ(bytes::decodeUtf8(bytes::empty()).value(), "");
    // Empty input holds no scalar to decode.
    EXPECT_FALSE(decodeUtf8Scalar("").has_value());
}

TEST(Utf8Encode, RefusesNonScalarValues) {
    // Both ends of the surrogate range, and the first value above U+10FFFF.
    for (char32_t value : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string out;
        EXPECT_THROW(appendUtf8(out, value), Fault);
    }
}

}  // namespace
}  // namespace vesko::lib
