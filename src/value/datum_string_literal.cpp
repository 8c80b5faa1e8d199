#include "value/datum_string_literal.hpp"

namespace vesko::value {
namespace {

std::optional<char32_t> unescape(char32_t escaped) {
    switch (escaped) {
        case U'\\': return U'\\';
        case U'"': return U'"';
        case U'n': return U'\n';
        case U'r': return U'\r';
        case U't': return U'\t';
        default: return std::nullopt;
    }
}

}  // namespace

Result<Value> parseString(DatumCursor& input) {
    VESKO_TRY(expect(input, U'"'));
    std::string text;
    while (!atEnd(input)) {
        const char32_t scalar = VESKO_TRY(advance(input));
        if (scalar == U'"') {
            const std::int64_t identity = allocateIdentity(input);
            return stringDatum(StringValue{identity, std::move(text)});
        }
        if (scalar == U'\\') {
            const auto resolved = unescape(VESKO_TRY(advance(input)));
            if (!resolved) return fail(datumFail("unknown string escape"));
            appendUtf8(text, *resolved);
        } else if (scalar == U'\n' || scalar == U'\r' || scalar == U'\t') {
            return fail(datumFail("raw control scalar in string"));
        } else {
            appendUtf8(text, scalar);
        }
    }
    return fail(datumFail("unterminated string"));
}

// Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so escaping byte by byte touches
// exactly the five ASCII scalars.
std::string escapeString(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 2);
    for (const char byte : text) {
        switch (byte) {
            case '\\': escaped += "\\\\"; break;
            case '"': escaped += "\\\""; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            case '\t': escaped += "\\t"; break;
            default: escaped += byte;
        }
    }
    return escaped;
}

}  // namespace vesko::value
