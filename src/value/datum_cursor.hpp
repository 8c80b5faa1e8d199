// The datum reader's cursor: the input split once into Unicode scalar values, the read position,
// the node count and the caller's identity counter, with the primitives every production reads by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"
#include "std/utf8.hpp"
#include "value/noncanonical_datum.hpp"
#include "value/value.hpp"

namespace vesko::value {

// Greatest depth at which a datum may begin (the top-level datum has depth 0).
inline constexpr std::int64_t datumDepthLimit = 1024;
// Greatest number of datums in one text.
inline constexpr std::int64_t datumNodeLimit = 100000;

// State of one read. `position` only grows, `nodes` only grows, `identities` is the caller's cell.
struct DatumCursor {
    std::vector<char32_t> scalars;
    std::size_t position = 0;
    std::int64_t nodes = 0;
    IdentityCounter& identities;
};

// Splits text into its scalars; text that is not well-formed UTF-8 (overlong forms, surrogates,
// values above U+10FFFF, stray or missing continuation bytes) has no scalars and is refused.
Result<DatumCursor> openDatumCursor(std::string_view text, IdentityCounter& identities);

inline std::size_t cursorPosition(const DatumCursor& input) { return input.position; }
inline bool atEnd(const DatumCursor& input) { return input.position >= input.scalars.size(); }

// The next scalar, or none at the end; never moves.
inline std::optional<char32_t> peek(const DatumCursor& input) {
    if (atEnd(input)) return std::nullopt;
    return input.scalars[input.position];
}

// Moves past the next scalar and returns it; fails at the end without moving.
Result<char32_t> advance(DatumCursor& input);
// Moves past the next scalar and requires it to be `scalar`; the scalar read stays consumed.
Result<bool> expect(DatumCursor& input, char32_t scalar);
// Whether the ASCII text follows at the cursor; never moves.
bool startsAt(const DatumCursor& input, std::string_view text);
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
// The four white-space scalars and the eleven punctuation marks that end a token.
bool delimiter(char32_t scalar);
inline bool datumWhiteSpace(char32_t scalar) {
    return scalar == U' ' || scalar == U'\t' || scalar == U'\n' || scalar == U'\r';
}

using lib::appendUtf8;

}  // namespace vesko::value
