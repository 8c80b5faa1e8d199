// Number text readers on arbitrary bytes: whatever a reader accepts must render back to the same
// bytes, a decimal real must read as glibc's strtod reads it, and the first eight bytes taken as a
// binary64 must survive the canonical real text's round trip.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "value/canonical_number_text.hpp"

using namespace vesko::value;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto integer = parseGuestInt(text); integer && renderGuestInt(*integer) != text) std::abort();
    if (auto rational = parseGuestRational(text); rational && renderRational(*rational) != text) std::abort();
    if (auto real = decimalTextToBinary64(text)) {
        const double expected = std::strtod(text.c_str(), nullptr);
        if (std::bit_cast<std::uint64_t>(*real) != std::bit_cast<std::uint64_t>(expected)) std::abort();
    }
    if (size >= 8) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) {
            auto read = decimalTextToBinary64(renderReal(value));
            if (!read || std::bit_cast<std::uint64_t>(*read) != std::bit_cast<std::uint64_t>(value)) std::abort();
        }
    }
    return 0;
}
