#include "primitives/radix_text.hpp"

#include <algorithm>
#include <vector>

#include "primitives/argument_checks.hpp"

namespace vesko::primitives {

using value::GuestInt;

LeafResult<std::int64_t> validRadix(std::string_view name, const value::Value& value) {
    GuestInt radix = VESKO_TRY(exactInt(name, value));
    std::int64_t machineRadix = value::guestIntToInt(radix).value_or(-1);
    if (machineRadix != 2 && machineRadix != 8 && machineRadix != 10 && machineRadix != 16) {
        return fail("E312", std::string(name) + ": radix must be 2, 8, 10, or 16");
    }
    return machineRadix;
}

namespace {

// The largest power of the radix below 2^48, and its exponent: dividing by it once gives that
// many digits. With such a divisor, remainder × 10000 + limb stays below 2^62.
struct RadixStep {
    std::int64_t divisor = 1;
    std::int64_t digits = 0;
};

constexpr RadixStep radixStep(std::int64_t radix) {
    constexpr std::int64_t limit = std::int64_t{1} << 48;
    RadixStep step;
    while (step.divisor <= limit / radix) {
        step.divisor *= radix;
        ++step.digits;
    }
    return step;
}

// Divides the magnitude (base-10000 limbs, least significant first) in place and returns the
// remainder. `Divisor` is a template argument for the usual radixes so that the compiler divides
// by multiplying with a reciprocal; 0 means "use `divisor`".
template <std::int64_t Divisor>
std::int64_t divideInPlace(std::vector<std::int64_t>& magnitude, std::int64_t divisor) {
    const std::int64_t by = Divisor != 0 ? Divisor : divisor;
    std::int64_t remainder = 0;
    for (std::size_t position = magnitude.size(); position-- > 0;) {
        std::int64_t current = remainder * value::limbBase + magnitude[position];
        magnitude[position] = current / by;
        remainder = current % by;
    }
    while (!magnitude.empty() && magnitude.back() == 0) magnitude.pop_back();
    return remainder;
}

std::int64_t divideByStep(std::vector<std::int64_t>& magnitude, std::int64_t radix, std::int64_t divisor) {
    switch (radix) {
        case 2: return divideInPlace<radixStep(2).divisor>(magnitude, divisor);
        case 8: return divideInPlace<radixStep(8).divisor>(magnitude, divisor);
        case 16: return divideInPlace<radixStep(16).divisor>(magnitude, divisor);
        default: return divideInPlace<0>(magnitude, divisor);
    }
}

}  // namespace

std::string intToRadix(const GuestInt& value, std::int64_t radix) {
    static constexpr std::string_view alphabet = "0123456789abcdef";
    // A radix below 2 would never end the digit loop; callers validate the radix first.
    if (radix < 2 || radix > 16) raiseFault("radix " + std::to_string(radix) + " outside 2..16");
    if (value::guestIntIsZero(value)) return "0";
    // One division by radix^k gives the same k digits as k divisions by the radix.
    const RadixStep step = radixStep(radix);
    value::GuestIntLimbs limbs(value);
    std::vector<std::int64_t> magnitude(limbs.begin(), limbs.end());
    std::string digits;  // least significant first
    while (!magnitude.empty()) {
        std::int64_t remainder = divideByStep(magnitude, radix, step.divisor);
        bool last = magnitude.empty();
        for (std::int64_t count = 0; count < step.digits && !(last && remainder == 0); ++count) {
            digits.push_back(alphabet[static_cast<std::size_t>(remainder % radix)]);
            remainder /= radix;
        }
    }
    if (value::guestIntNegative(value)) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace vesko::primitives
