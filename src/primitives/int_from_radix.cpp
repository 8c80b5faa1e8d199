#include "primitives/radix_text.hpp"

#include <map>
#include <span>
#include <vector>

#include "primitives/argument_checks.hpp"
#include "primitives/integer_power.hpp"

namespace vesko::primitives {

using value::GuestInt;

std::int64_t digitValue(std::string_view scalar) {
    // Every digit is ASCII, and no byte of a longer UTF-8 sequence is, so the first byte decides.
    if (scalar.empty()) return -1;
    auto code = static_cast<unsigned char>(scalar.front());
    if (code >= '0' && code <= '9') return code - 48;
    if (code >= 'a' && code <= 'f') return code - 87;
    if (code >= 'A' && code <= 'F') return code - 55;
    return -1;
}

namespace {

using Digits = std::span<const std::int64_t>;

// Few enough digits for the plain most-significant-first accumulation.
constexpr std::size_t directDigits = 64;

// The value of a run of digits, most significant first. Long runs are split in halves,
// high × radix^(low length) + low, so the work rests on a few large products (which the value
// module multiplies in less than quadratic time) instead of one short product per digit.
class RadixAccumulator {
public:
    explicit RadixAccumulator(std::int64_t radix) : radix_(radix) {}

    GuestInt valueOf(Digits digits) {
        if (digits.size() <= directDigits) return direct(digits);
        std::size_t lowCount = digits.size() / 2;
        GuestInt high = valueOf(digits.first(digits.size() - lowCount));
        GuestInt low = valueOf(digits.last(lowCount));
        return value::guestIntAdd(value::guestIntMultiply(high, power(lowCount)), low);
    }

private:
    // value × radix + digit for each digit, taking as many digits at once as a machine word holds.
    GuestInt direct(Digits digits) const {
        constexpr std::int64_t chunkLimit = std::int64_t{1} << 48;
        GuestInt result = value::guestIntZero();
        std::size_t position = 0;
        while (position < digits.size()) {
            std::int64_t chunk = 0;
            std::int64_t scale = 1;
            for (; position < digits.size() && scale <= chunkLimit / radix_; ++position) {
                chunk = chunk * radix_ + digits[position];
                scale *= radix_;
            }
            result = value::guestIntAdd(value::guestIntMultiply(result, intFrom(scale)), intFrom(chunk));
        }
        return result;
    }

    const GuestInt& power(std::size_t exponent) {
        auto found = powers_.find(exponent);
        if (found == powers_.end()) {
            found = powers_.emplace(exponent, integerPower(intFrom(radix_), static_cast<std::int64_t>(exponent))).first;
        }
        return found->second;
    }

    std::int64_t radix_;
    std::map<std::size_t, GuestInt> powers_;
};

}  // namespace

std::optional<GuestInt> intFromRadix(std::string_view text, std::int64_t radix) {
    if (text.empty()) return std::nullopt;
    bool negative = text.front() == '-';
    std::size_t start = negative || text.front() == '+' ? 1 : 0;
    if (start >= text.size()) return std::nullopt;
    std::vector<std::int64_t> digits;
    digits.reserve(text.size() - start);
    // Byte by byte: a scalar beyond ASCII has no byte that is a digit, so it fails here as it
    // would as a whole scalar.
    for (std::size_t position = start; position < text.size(); ++position) {
        std::int64_t digit = digitValue(text.substr(position, 1));
        if (digit < 0 || digit >= radix) return std::nullopt;
        digits.push_back(digit);
    }
    GuestInt magnitude = RadixAccumulator(radix).valueOf(digits);
    return negative ? value::guestIntNegate(magnitude) : magnitude;
}

}  // namespace vesko::primitives
