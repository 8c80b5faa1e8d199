#include "value/datum_cursor.hpp"

#include <string>

namespace vesko::value {
namespace {

// Decodes one well-formed UTF-8 sequence (RFC 3629) starting at bytes[at]; moves `at` past it.
std::optional<char32_t> decodeScalar(std::string_view bytes, std::size_t& at) {
    const auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t scalar = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, scalar = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, scalar = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, scalar = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (bytes.size() - at < length) return std::nullopt;
    for (std::size_t index = 1; index < length; ++index) {
        const unsigned char continuation = byteAt(at + index);
        if ((continuation & 0xC0) != 0x80) return std::nullopt;
        scalar = (scalar << 6) | (continuation & 0x3F);
    }
    if (scalar < smallest || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
        return std::nullopt;
    }
    at += length;
    return scalar;
}

}  // namespace

Result<DatumCursor> openDatumCursor(std::string_view text, IdentityCounter& identities) {
    DatumCursor cursor{{}, 0, 0, identities};
    cursor.scalars.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto scalar = decodeScalar(text, at);
        if (!scalar) return fail(datumFail("invalid UTF-8"));
        cursor.scalars.push_back(*scalar);
    }
    return cursor;
}

Result<char32_t> advance(DatumCursor& input) {
    if (atEnd(input)) return fail(datumFail("unexpected end of text"));
    return input.scalars[input.position++];
}

Result<bool> expect(DatumCursor& input, char32_t scalar) {
    const char32_t read = VESKO_TRY(advance(input));
    if (read != scalar) {
        std::string detail = "expected `";
        appendUtf8(detail, scalar);
        detail += '`';
        return fail(datumFail(detail));
    }
    return true;
}

bool startsAt(const DatumCursor& input, std::string_view text) {
    if (input.scalars.size() - input.position < text.size()) return false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (input.scalars[input.position + index] != static_cast<unsigned char>(text[index])) return false;
    }
    return true;
}

Result<bool> consume(DatumCursor& input, std::string_view text) {
    if (!startsAt(input, text)) return fail(datumFail("expected `" + std::string(text) + "`"));
    input.position += text.size();
    return true;
}

Result<bool> countNode(DatumCursor& input, std::int64_t depth) {
    if (depth > datumDepthLimit) return fail(datumFail("nesting limit exceeded"));
    const std::int64_t next = input.nodes + 1;
    if (next > datumNodeLimit) return fail(datumFail("node limit exceeded"));
    input.nodes = next;
    return true;
}

std::int64_t allocateIdentity(DatumCursor& input) { return drawIdentity(input.identities); }

std::optional<int> hexDigit(char32_t scalar) {
    if (decimalDigit(scalar)) return static_cast<int>(scalar - U'0');
    if (scalar >= U'a' && scalar <= U'f') return 10 + static_cast<int>(scalar - U'a');
    return std::nullopt;
}

bool delimiter(char32_t scalar) {
    if (datumWhiteSpace(scalar)) return true;
    switch (scalar) {
        case U'(': case U')': case U'[': case U']': case U'{': case U'}':
        case U'"': case U';': case U'\'': case U'`': case U',':
            return true;
        default:
            return false;
    }
}

}  // namespace vesko::value
