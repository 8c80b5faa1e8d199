// Hexadecimal text of std.bytes.
#include "std/bytes.hpp"

namespace vesko::lib::bytes {
namespace {

constexpr std::string_view lowerHexDigits = "0123456789abcdef";

// Value of a hexadecimal digit of either case, absent for any other byte.
std::optional<std::uint8_t> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

}  // namespace

std::string toHex(const Bytes& value) {
    std::string out;
    out.reserve(value.size() * 2);
    for (std::uint8_t byte : value) {
        out.push_back(lowerHexDigits[byte >> 4]);
        out.push_back(lowerHexDigits[byte & 0x0F]);
    }
    return out;
}

Result<Bytes> fromHex(std::string_view s) {
    // The length is judged in bytes, so a non-ASCII character counts by its UTF-8 length.
    if (s.size() % 2 != 0) return fail("Bytes.fromHex: odd-length hex string");
    Bytes out;
    out.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        std::optional<std::uint8_t> high = hexDigitValue(s[i]);
        std::optional<std::uint8_t> low = hexDigitValue(s[i + 1]);
        if (!high || !low) return fail("Bytes.fromHex: invalid hex digit");
        out.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
    }
    return out;
}

}  // namespace vesko::lib::bytes
