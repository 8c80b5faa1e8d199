/*
 * Sorts a token by its bytes. A token with "/" goes to the rational parser. Any other token is
 * scanned as an optional "-", digits, an optional fraction and an optional exponent, and becomes
 * an integer or a real. A real is kept only when rendering it gives back the same text.
 */
#include "value/datum_number_token.hpp"

#include "value/canonical_number_text.hpp"
#include "value/noncanonical_datum.hpp"

namespace vesko::value {
namespace {

// The shapes below are all ASCII, and every byte of a multi-byte UTF-8 sequence is 0x80 or above,
// so scanning the token's bytes classifies it exactly as scanning its scalars would.
bool digitAt(std::string_view text, std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (digitAt(text, at)) ++at;
    return at;
}

Result<std::optional<Value>> parseRealToken(std::string_view text) {
    const auto value = decimalTextToBinary64(text);
    if (!value) return fail(datumFail("invalid real"));
    // A text the writer would render differently is refused, even when its value is the same.
    if (renderReal(*value) != text) return fail(datumFail("real is not canonical"));
    return realValue(*value);
}

}  // namespace

bool numberLike(std::string_view text) {
    return digitAt(text, 0) || (!text.empty() && text[0] == '-' && digitAt(text, 1));
}

Result<std::optional<Value>> parseNumber(std::string_view text) {
    if (text.find('/') != std::string_view::npos) {
        auto rational = parseGuestRational(text);
        if (rational) return rationalValue(std::move(*rational));
        // A failed rational that starts like a number is an error. Otherwise, as with "a/b", the
        // token may still be a symbol.
        if (numberLike(text)) return fail(std::move(rational.error()));
        return std::nullopt;
    }
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    // "-" alone, or "-x", is no number and is left for the symbol reader.
    if (!digitAt(text, at)) return std::nullopt;
    at = skipDigits(text, at);
    bool real = false;
    if (at < text.size() && text[at] == '.') {
        real = true;
        const std::size_t fractionStart = ++at;
        at = skipDigits(text, at);
        // "1." and "1.e5" both fail here.
        if (at == fractionStart) return fail(datumFail("real has no fractional digits"));
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        real = true;
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponentStart = at;
        at = skipDigits(text, at);
        if (at == exponentStart) return fail(datumFail("real has no exponent digits"));
    }
    // "12ab" fails here rather than becoming a symbol, because its leading digit already made it
    // number-like.
    if (at != text.size()) return fail(datumFail("invalid number token"));
    if (real) return parseRealToken(text);
    // A token with neither "." nor an exponent is an integer. The failure of parseGuestInt is
    // returned as it stands.
    return intValue(VESKO_TRY(parseGuestInt(text)));
}

}  // namespace vesko::value
