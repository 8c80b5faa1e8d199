// String literals of canonical datum text: a double-quoted body with exactly five backslash escapes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "result.hpp"
#include "value/datum_cursor.hpp"
#include "value/value.hpp"

namespace vesko::value {

// Reads the literal at the cursor into a fresh string; its identity is drawn after the closing quote.
Result<Value> parseString(DatumCursor& input);

// The five scalars that stand escaped in a literal's body: backslash, double quote, line feed,
// carriage return and tab. Every other byte of a string's text is written raw.
inline constexpr std::array<bool, 256> escapedBytes = [] {
    std::array<bool, 256> table{};
    for (const unsigned char byte : std::string_view("\\\"\n\r\t")) table[byte] = true;
    return table;
}();

// End of the run of bytes from `at` on that are not in `escapedBytes`.
std::size_t rawRunEnd(std::string_view text, std::size_t at);

// The two-byte escape of a byte in `escapedBytes`.
std::string_view escapeOf(char byte);

// Hands the literal's body for a string's text to `write` piece by piece, runs of raw bytes and
// escapes in order, and stops as soon as `write` gives false. Every byte of a multi-byte UTF-8
// sequence is 0x80 or above, so escaping byte by byte touches exactly the five ASCII scalars.
template <class Write>
bool writeEscaped(std::string_view text, Write&& write) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t runEnd = rawRunEnd(text, at);
        if (runEnd > at && !write(text.substr(at, runEnd - at))) return false;
        if (runEnd == text.size()) break;
        if (!write(escapeOf(text[runEnd]))) return false;
        at = runEnd + 1;
    }
    return true;
}

// The literal's body for a string's text, as `writeEscaped` gives it.
std::string escapeString(std::string_view text);

}  // namespace vesko::value
