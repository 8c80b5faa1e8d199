// Base64 text of std.bytes (RFC 4648 section 4, padded), decoding only the canonical form.
#include <algorithm>
#include <array>

#include "std/bytes.hpp"

namespace vesko::lib::bytes {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char pad = '=';
constexpr std::uint8_t notInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> sextetByByte = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(notInAlphabet);
    for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}();

// Decodes one group of four characters whose last `padCount` characters are pads, appending
// 3 - padCount bytes.
Result<void> decodeGroup(std::string_view group, std::size_t padCount, Bytes& out) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint8_t sextet = 0;
        if (i < 4 - padCount) {
            sextet = sextetByByte[static_cast<unsigned char>(group[i])];
            if (sextet == notInAlphabet) return fail("Bytes.fromBase64: invalid base64 character");
        }
        bits = bits << 6 | sextet;
    }
    // The bits below the last decoded byte must be zero, or two texts would give one result.
    const std::uint32_t droppedBits = bits & ((std::uint32_t{1} << (8 * padCount)) - 1);
    if (droppedBits != 0) return fail("Bytes.fromBase64: non-canonical padding bits");
    for (std::size_t i = 0; i < 3 - padCount; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (16 - 8 * i)));
    return {};
}

}  // namespace

std::string toBase64(const Bytes& value) {
    std::string out;
    out.reserve((value.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < value.size(); i += 3) {
        const std::size_t groupSize = std::min<std::size_t>(3, value.size() - i);
        std::uint32_t bits = 0;
        for (std::size_t j = 0; j < 3; ++j) bits = bits << 8 | (j < groupSize ? value[i + j] : 0);
        for (std::size_t j = 0; j <= groupSize; ++j) out.push_back(alphabet[(bits >> (18 - 6 * j)) & 0x3F]);
        out.append(3 - groupSize, pad);
    }
    return out;
}

Result<Bytes> fromBase64(std::string_view s) {
    if (s.empty()) return Bytes{};
    if (s.size() % 4 != 0) return fail("Bytes.fromBase64: length is not a multiple of 4");
    const auto padCount = static_cast<std::size_t>(std::ranges::count(s, pad));
    if (padCount > 2 || s.substr(0, s.size() - padCount).contains(pad)) {
        return fail("Bytes.fromBase64: misplaced padding");
    }
    // From here on the pads, if any, are exactly the last padCount characters.
    Bytes out;
    out.reserve(s.size() / 4 * 3);
    for (std::size_t i = 0; i < s.size(); i += 4) {
        const bool lastGroup = i + 4 == s.size();
        VESKO_TRY(decodeGroup(s.substr(i, 4), lastGroup ? padCount : 0, out));
    }
    return out;
}

}  // namespace vesko::lib::bytes
