// Canonical integer text. Four decimal digits are exactly one base-10000 limb, so reading and
// writing are single passes that map digit groups to limbs and back.
#include <charconv>
#include <cstdint>
#include <string>

#include "value/canonical_number_text.hpp"
#include "value/guest_int_representation.hpp"
#include "value/noncanonical_datum.hpp"

namespace vesko::value {
namespace {

// 18 digits always fit a machine integer.
constexpr std::size_t machineDigits = 18;

std::int64_t digitsValue(std::string_view digits) {
    std::int64_t value = 0;
    for (char digit : digits) value = value * 10 + (digit - '0');
    return value;
}

// A limb below the most significant one: exactly four digits, zeros in front.
void padLimb(Limb value, char* out) {
    for (int position = 3; position >= 0; --position) {
        out[position] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

GuestInt guestIntFromDigits(bool negative, std::string_view digits) {
    if (digits.size() <= machineDigits) {
        std::int64_t value = digitsValue(digits);
        return guestIntFromInt(negative ? -value : value);
    }
    Magnitude limbs((digits.size() + 3) / 4);
    std::size_t end = digits.size();
    for (Limb& limb : limbs) {
        std::size_t start = end >= 4 ? end - 4 : 0;
        limb = digitsValue(digits.substr(start, end - start));
        end = start;
    }
    return guestInt(negative, limbs);
}

Result<GuestInt> parseGuestInt(std::string_view text) {
    if (text.empty()) return fail(datumFail("invalid integer"));
    const bool negative = text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    if (first >= text.size()) return fail(datumFail("invalid integer"));
    // Tested before the digits, so "0x" and "-0a" are leading zeros, not invalid integers.
    if (text[first] == '0' && first + 1 < text.size()) return fail(datumFail("integer has a leading zero"));
    const std::string_view digits = text.substr(first);
    // Bytes of multi-byte scalars are 0x80 or above, so a byte test is a scalar test here.
    for (char digit : digits) {
        if (digit < '0' || digit > '9') return fail(datumFail("invalid integer"));
    }
    if (negative && digits == "0") return fail(datumFail("negative zero"));
    return guestIntFromDigits(negative, digits);
}

std::string renderGuestInt(const GuestInt& value) {
    if (GuestIntAccess::isInline(value)) {
        char buffer[24];
        auto written = std::to_chars(buffer, buffer + sizeof buffer, GuestIntAccess::inlineValue(value));
        return std::string(buffer, written.ptr);
    }
    GuestIntLimbs limbs(value);
    std::string text;
    text.reserve(limbs.size() * 4 + 1);
    if (guestIntNegative(value)) text.push_back('-');
    char top[8];
    auto written = std::to_chars(top, top + sizeof top, limbs[limbs.size() - 1]);
    text.append(top, written.ptr);
    std::size_t at = text.size();
    text.resize(at + (limbs.size() - 1) * 4);
    for (std::size_t index = limbs.size() - 1; index-- > 0; at += 4) padLimb(limbs[index], text.data() + at);
    return text;
}

}  // namespace vesko::value
