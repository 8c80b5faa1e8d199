/*
 * Reads and writes string literal bodies by skipping, eight bytes at a time, the runs that need no
 * escape, then handling the single byte that stopped the run. rawRunEnd drives both parseString,
 * which copies the runs and resolves the escapes, and the header's writeEscaped, which emits the
 * runs and the pieces from escapeOf.
 */
#include "value/datum_string_literal.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vesko::value {
namespace {

std::optional<char> unescape(char32_t escaped) {
    switch (escaped) {
        case U'\\': return '\\';
        case U'"': return '"';
        case U'n': return '\n';
        case U'r': return '\r';
        case U't': return '\t';
        default: return std::nullopt;
    }
}

constexpr std::uint64_t everyByte(unsigned char byte) { return 0x0101010101010101u * byte; }

// Whether any of the eight bytes may be one of `escapedBytes`: exact for the quote and the
// backslash, while every byte below 0x0E counts (the raw controls are rare in strings, and the
// byte loop sorts them out).
bool mayHoldEscaped(const char* bytes) {
    constexpr std::uint64_t low = everyByte(0x01);
    constexpr std::uint64_t high = everyByte(0x80);
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    const auto hasZero = [](std::uint64_t value) { return (value - low) & ~value & high; };
    // 0x0E is one above carriage return (0x0D), so tab, line feed and carriage return all count as
    // below it.
    const std::uint64_t belowFourteen = (word - everyByte(0x0E)) & ~word & high;
    // Each test flags the lowest byte that matches. A borrow may flag extra bytes above it, which
    // only costs one pass through the byte loop.
    return (hasZero(word ^ everyByte('"')) | hasZero(word ^ everyByte('\\')) | belowFourteen) != 0;
}

}  // namespace

std::size_t rawRunEnd(std::string_view text, std::size_t at) {
    while (true) {
        while (text.size() - at >= 8 && !mayHoldEscaped(text.data() + at)) at += 8;
        // After a flagged word, at most eight bytes are checked one by one. On a false alarm the
        // loop ends at chunkEnd and the word scan starts again.
        const std::size_t chunkEnd = std::min(text.size(), at + 8);
        for (; at < chunkEnd; ++at) {
            if (escapedBytes[static_cast<unsigned char>(text[at])]) return at;
        }
        if (at == text.size()) return at;
    }
}

std::string_view escapeOf(char byte) {
    switch (byte) {
        case '\\': return "\\\\";
        case '"': return "\\\"";
        case '\n': return "\\n";
        case '\r': return "\\r";
        // Only bytes in escapedBytes are passed here, so tab is the one byte left.
        default: return "\\t";
    }
}

Result<Value> parseString(DatumCursor& input) {
    VESKO_TRY(expect(input, U'"'));
    std::string text;
    while (true) {
        const std::size_t runEnd = rawRunEnd(input.text, input.position);
        text.append(input.text.substr(input.position, runEnd - input.position));
        input.position = runEnd;
        if (atEnd(input)) return fail(datumFail("unterminated string"));
        // A run stops only at one of the five bytes. So anything other than a quote or a backslash
        // is a raw tab, line feed or carriage return.
        const char stop = input.text[input.position++];
        if (stop == '"') {
            const std::int64_t identity = allocateIdentity(input);
            return stringDatum(StringValue{identity, std::move(text)});
        }
        if (stop != '\\') return fail(datumFail("raw control scalar in string"));
        // advance decodes a whole scalar, so a backslash before a multi-byte scalar is refused as
        // an unknown escape instead of splitting it.
        const auto resolved = unescape(VESKO_TRY(advance(input)));
        if (!resolved) return fail(datumFail("unknown string escape"));
        text += *resolved;
    }
}

std::string escapeString(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 2);
    writeEscaped(text, [&](std::string_view piece) {
        escaped += piece;
        return true;
    });
    return escaped;
}

}  // namespace vesko::value
