#include "std/utf8.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#include "result.hpp"

namespace vesko::lib {
namespace {

// The well-formed sequences of RFC 3629, by lead byte: the sequence length and the range of the
// second byte. The range of the second byte is what shuts out overlong forms (E0, F0),
// surrogates (ED) and values above U+10FFFF (F4); later bytes are always 80..BF.
struct LeadRule {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

std::optional<LeadRule> leadRule(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return LeadRule{2, 0x80, 0xBF};
    if (lead == 0xE0) return LeadRule{3, 0xA0, 0xBF};
    if (lead == 0xED) return LeadRule{3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return LeadRule{3, 0x80, 0xBF};
    if (lead == 0xF0) return LeadRule{4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return LeadRule{4, 0x80, 0xBF};
    if (lead == 0xF4) return LeadRule{4, 0x80, 0x8F};
    return std::nullopt;  // 80..C1 and F5..FF never start a sequence
}

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The number of ASCII bytes (below 0x80) that open `bytes`, found a word at a time: every ASCII
// byte is a whole scalar on its own, so skipping them decides nothing the decoder would not.
std::size_t asciiPrefixLength(std::string_view bytes) {
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;
    std::size_t length = 0;
    while (bytes.size() - length >= sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + length, sizeof word);
        const std::uint64_t high = word & HIGH_BITS;
        if (high != 0) {
            // Bytes are loaded in memory order, so the first non-ASCII byte is the lowest set
            // high bit on a little-endian machine and the highest one on a big-endian machine.
            const int bits = std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high);
            return length + static_cast<std::size_t>(bits / 8);
        }
        length += sizeof word;
    }
    while (length < bytes.size() && static_cast<unsigned char>(bytes[length]) < 0x80) ++length;
    return length;
}

}  // namespace

std::optional<DecodedScalar> decodeUtf8Scalar(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return DecodedScalar{lead, 1};
    std::optional<LeadRule> rule = leadRule(lead);
    if (!rule || bytes.size() < rule->length) return std::nullopt;
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (second < rule->secondLow || second > rule->secondHigh) return std::nullopt;
    // Payload bits of the lead byte: 5, 4 or 3 for sequences of 2, 3 or 4 bytes.
    char32_t scalar = lead & (0x7F >> rule->length);
    for (std::size_t i = 1; i < rule->length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!isContinuation(byte)) return std::nullopt;
        scalar = (scalar << 6) | (byte & 0x3F);
    }
    return DecodedScalar{scalar, rule->length};
}

bool isValidUtf8(std::string_view bytes) {
    while (true) {
        bytes.remove_prefix(asciiPrefixLength(bytes));
        if (bytes.empty()) return true;
        std::optional<DecodedScalar> decoded = decodeUtf8Scalar(bytes);
        if (!decoded) return false;
        bytes.remove_prefix(decoded->length);
    }
}

void appendMultibyteUtf8(std::string& out, char32_t scalar) {
    if (scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
        raiseFault("UTF-8 encoding of a value that is not a Unicode scalar value");
    }
    auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (scalar < 0x800) {
        put(0xC0 | (scalar >> 6));
        put(0x80 | (scalar & 0x3F));
    } else if (scalar < 0x10000) {
        put(0xE0 | (scalar >> 12));
        put(0x80 | ((scalar >> 6) & 0x3F));
        put(0x80 | (scalar & 0x3F));
    } else {
        put(0xF0 | (scalar >> 18));
        put(0x80 | ((scalar >> 12) & 0x3F));
        put(0x80 | ((scalar >> 6) & 0x3F));
        put(0x80 | (scalar & 0x3F));
    }
}

}  // namespace vesko::lib
