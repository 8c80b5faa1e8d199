// The datum reader's cursor: the input text, checked once to be well-formed UTF-8 and then read
// in place, the read position, the node count and the caller's identity counter, with the
// primitives every production reads by.
//
// The position is a byte offset that always lies on a scalar boundary. Every scalar the grammar
// names is ASCII, and every byte of a multi-byte UTF-8 sequence is 0x80 or above, so a test of one
// byte against an ASCII scalar is exactly the test of the scalar there; a scalar is decoded only
// where its value is needed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"
#include "std/utf8.hpp"
#include "value/noncanonical_datum.hpp"
#include "value/value.hpp"

namespace vesko::value {

// Greatest depth at which a datum may begin (the top-level datum has depth 0).
inline constexpr std::int64_t datumDepthLimit = 1024;
// Greatest number of datums in one text.
inline constexpr std::int64_t datumNodeLimit = 100000;

// State of one read. `text` is well-formed UTF-8 and outlives the cursor; `position` only grows,
// `nodes` only grows, `identities` is the caller's cell.
struct DatumCursor {
    std::string_view text;
    std::size_t position = 0;
    std::int64_t nodes = 0;
    IdentityCounter& identities;
};

// Opens a cursor at the start of the text; text that is not well-formed UTF-8 (overlong forms,
// surrogates, values above U+10FFFF, stray or missing continuation bytes) is refused.
Result<DatumCursor> openDatumCursor(std::string_view text, IdentityCounter& identities);

inline std::size_t cursorPosition(const DatumCursor& input) { return input.position; }
inline bool atEnd(const DatumCursor& input) { return input.position >= input.text.size(); }

// Bytes in the UTF-8 sequence led by `lead`, a lead byte of well-formed text.
inline std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    return lead < 0xF0 ? 3 : 4;
}

// The scalar of the UTF-8 sequence at `at` of well-formed text.
char32_t decodeWellFormed(std::string_view text, std::size_t at);

// The next scalar, or none at the end; never moves.
inline std::optional<char32_t> peek(const DatumCursor& input) {
    if (atEnd(input)) return std::nullopt;
    const auto lead = static_cast<unsigned char>(input.text[input.position]);
    if (lead < 0x80) return lead;
    return decodeWellFormed(input.text, input.position);
}

// Moves past the next scalar and returns it; fails at the end without moving.
Result<char32_t> advance(DatumCursor& input);
// Moves past the next scalar and requires it to be `scalar`; the scalar read stays consumed.
Result<bool> expect(DatumCursor& input, char32_t scalar);
// Whether the ASCII text follows at the cursor; never moves.
inline bool startsAt(const DatumCursor& input, std::string_view text) {
    return input.text.substr(input.position).starts_with(text);
}
// Requires the ASCII text at the cursor and moves past it; on failure does not move.
Result<bool> consume(DatumCursor& input, std::string_view text);
// Counts one datum beginning at `depth` against the nesting and node limits.
Result<bool> countNode(DatumCursor& input, std::int64_t depth);

// Draws the next identity from the caller's counter (post-increment).
std::int64_t allocateIdentity(DatumCursor& input);

// Only the ten ASCII digits; digits of other scripts are not decimal digits.
inline bool decimalDigit(char32_t scalar) { return scalar >= U'0' && scalar <= U'9'; }
// Lowercase hexadecimal digits only.
std::optional<int> hexDigit(char32_t scalar);
inline bool datumWhiteSpace(char32_t scalar) {
    return scalar == U' ' || scalar == U'\t' || scalar == U'\n' || scalar == U'\r';
}

// The bytes that are delimiters: all ASCII, so the table also classifies scalars below 0x80.
inline constexpr std::array<bool, 256> delimiterBytes = [] {
    std::array<bool, 256> table{};
    for (const unsigned char byte : std::string_view(" \t\n\r()[]{}\";'`,")) table[byte] = true;
    return table;
}();

// The four white-space scalars and the eleven punctuation marks that end a token.
inline bool delimiter(char32_t scalar) { return scalar < 0x80 && delimiterBytes[scalar]; }

// The token at the cursor: the text up to the first delimiter or the end; moves past it. The view
// lies in the cursor's text.
inline std::string_view takeToken(DatumCursor& input) {
    const std::size_t start = input.position;
    std::size_t at = start;
    while (at < input.text.size() && !delimiterBytes[static_cast<unsigned char>(input.text[at])]) ++at;
    input.position = at;
    return input.text.substr(start, at - start);
}

using lib::appendUtf8;

}  // namespace vesko::value
