#include "value/datum_char_literal.hpp"

#include <array>
#include <string_view>

namespace vesko::value {
namespace {

struct CharacterName {
    std::string_view name;
    std::string_view literal;
    char32_t scalar;
};

// In the order the reader tests them and the writer writes them.
constexpr std::array<CharacterName, 5> characterNames{{
    {"space", "#\\space", U' '},
    {"newline", "#\\newline", U'\n'},
    {"tab", "#\\tab", U'\t'},
    {"return", "#\\return", U'\r'},
    {"null", "#\\null", U'\0'},
}};

constexpr std::int64_t largestScalar = 0x10FFFF;

bool hexEscaped(std::int64_t value) { return value < 32 || value == 127; }

// Reads the hexadecimal digits after the "x"; the value stops growing once it is past the
// largest scalar, while every digit is still checked. A byte of a multi-byte scalar is no digit,
// just as the scalar is none.
Result<Value> parseHexEscape(std::string_view digits) {
    std::int64_t value = 0;
    for (const char byte : digits) {
        const auto digit = hexDigit(static_cast<unsigned char>(byte));
        if (!digit) return fail(datumFail("invalid lowercase character hex escape"));
        if (value <= largestScalar) value = value * 16 + *digit;
    }
    if (!hexEscaped(value)) return fail(datumFail("noncanonical or invalid character hex escape"));
    return charValue(value);
}

}  // namespace

Result<Value> parseChar(DatumCursor& input) {
    VESKO_TRY(consume(input, "#\\"));
    if (const auto next = peek(input); next && !datumWhiteSpace(*next) && delimiter(*next)) {
        return charValue(VESKO_TRY(advance(input)));
    }
    const std::string_view name = takeToken(input);
    if (name.empty()) return fail(datumFail("empty character literal"));
    for (const CharacterName& named : characterNames) {
        if (name == named.name) return charValue(named.scalar);
    }
    if (name.size() == sequenceLength(static_cast<unsigned char>(name[0]))) return charValue(decodeWellFormed(name, 0));
    if (name[0] == 'x') return parseHexEscape(name.substr(1));
    return fail(datumFail("invalid character literal"));
}

std::string renderChar(std::int64_t value) {
    for (const CharacterName& named : characterNames) {
        if (value == static_cast<std::int64_t>(named.scalar)) return std::string(named.literal);
    }
    if (hexEscaped(value)) return "#\\x" + lowerHex(value);
    std::string literal = "#\\";
    appendUtf8(literal, static_cast<char32_t>(value));
    return literal;
}

std::string lowerHex(std::int64_t value) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[static_cast<std::size_t>(value % 16)]);
        value /= 16;
    } while (value > 0);
    return text;
}

}  // namespace vesko::value
