/*
 * Checks the whole text for well-formed UTF-8 once, when the cursor is opened, so that decoding
 * and stepping later need no checks of their own. wellFormedUtf8 skips ASCII eight bytes at a time
 * and hands every other sequence to wellFormedLength. advance, expect and consume move the
 * position on scalar boundaries. countNode applies the depth and node limits to each datum before
 * it is read.
 */
#include "value/datum_cursor.hpp"

#include <cstring>
#include <string>

namespace vesko::value {
namespace {

// Length of the well-formed UTF-8 sequence (RFC 3629) starting at bytes[at], or 0 when it is not
// one: a stray or missing continuation byte, an overlong form, a surrogate or a value above U+10FFFF.
std::size_t wellFormedLength(std::string_view bytes, std::size_t at) {
    const auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t scalar = 0;
    char32_t smallest = 0;
    // 0xC0 and 0xC1 are left out because they can only begin overlong two-byte forms. Leads from
    // 0xF5 up fall to the else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, scalar = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, scalar = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, scalar = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    // The fit is tested before any continuation byte is read, so a three-byte lead two bytes
    // before the end is refused without reading past it.
    if (bytes.size() - at < length) return 0;
    for (std::size_t index = 1; index < length; ++index) {
        const unsigned char continuation = byteAt(at + index);
        if ((continuation & 0xC0) != 0x80) return 0;
        scalar = (scalar << 6) | (continuation & 0x3F);
    }
    // For example, E0 80 80 decodes to 0, below the smallest three-byte value 0x800, so it is
    // refused as overlong. ED A0 80 decodes to 0xD800, which is a surrogate.
    if (scalar < smallest || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) return 0;
    return length;
}

// Whether any of the eight bytes has its high bit set.
bool anyNonAscii(const char* bytes) {
    std::uint64_t word = 0;
    // memcpy reads the eight bytes at any alignment. The mask tests the high bit of every byte, so
    // byte order does not matter.
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0x8080808080808080u) != 0;
}

bool wellFormedUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        // Runs of ASCII, the bulk of datum text, are passed eight bytes at a time.
        while (text.size() - at >= 8 && !anyNonAscii(text.data() + at)) at += 8;
        // The ASCII skip can use up the text exactly. Otherwise `at` is still inside the text, so
        // wellFormedLength reads a valid lead.
        if (at == text.size()) break;
        const std::size_t length = wellFormedLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace

char32_t decodeWellFormed(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return lead;
    const std::size_t length = sequenceLength(lead);
    // 0x7F >> length keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. Nothing here is checked, so the text must already be well-formed.
    char32_t scalar = lead & (0x7F >> length);
    for (std::size_t index = 1; index < length; ++index) {
        scalar = (scalar << 6) | (static_cast<unsigned char>(text[at + index]) & 0x3F);
    }
    return scalar;
}

// This is the only validation. decodeWellFormed, peek and advance all rely on it afterwards.
Result<DatumCursor> openDatumCursor(std::string_view text, IdentityCounter& identities) {
    if (!wellFormedUtf8(text)) return fail(datumFail("invalid UTF-8"));
    return DatumCursor{text, 0, 0, identities};
}

Result<char32_t> advance(DatumCursor& input) {
    if (atEnd(input)) return fail(datumFail("unexpected end of text"));
    const char32_t scalar = *peek(input);
    // The position moves by the lead byte's sequence length, so it stays on a scalar boundary.
    input.position += sequenceLength(static_cast<unsigned char>(input.text[input.position]));
    return scalar;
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

Result<bool> consume(DatumCursor& input, std::string_view text) {
    if (!startsAt(input, text)) return fail(datumFail("expected `" + std::string(text) + "`"));
    input.position += text.size();
    return true;
}

Result<bool> countNode(DatumCursor& input, std::int64_t depth) {
    if (depth > datumDepthLimit) return fail(datumFail("nesting limit exceeded"));
    // The count rises only after the limit test passes, so a failed call leaves `nodes` unchanged.
    // With a limit of 100000, the 100001st datum fails here.
    const std::int64_t next = input.nodes + 1;
    if (next > datumNodeLimit) return fail(datumFail("node limit exceeded"));
    input.nodes = next;
    return true;
}

std::int64_t allocateIdentity(DatumCursor& input) { return drawIdentity(input.identities); }

std::optional<int> hexDigit(char32_t scalar) {
    if (decimalDigit(scalar)) return static_cast<int>(scalar - U'0');
    // Uppercase A to F give none, so a hex escape written in uppercase is refused.
    if (scalar >= U'a' && scalar <= U'f') return 10 + static_cast<int>(scalar - U'a');
    return std::nullopt;
}

}  // namespace vesko::value
