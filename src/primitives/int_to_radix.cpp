#include "primitives/radix_text.hpp"

#include <algorithm>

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

std::string intToRadix(const GuestInt& value, std::int64_t radix) {
    static constexpr std::string_view alphabet = "0123456789abcdef";
    if (value::guestIntIsZero(value)) return "0";
    // Dividing by radix^digitsPerStep at once gives the same digits as dividing by the radix
    // digitsPerStep times; a power below one base-10000 limb keeps each step a short division.
    constexpr std::int64_t shortDivisorLimit = 10000;
    std::int64_t digitsPerStep = 1;
    std::int64_t step = radix;
    while (step * radix < shortDivisorLimit) {
        step *= radix;
        ++digitsPerStep;
    }
    const GuestInt stepDivisor = intFrom(step);
    GuestInt magnitude = value::guestIntAbs(value);
    std::string digits;  // least significant first
    while (!value::guestIntIsZero(magnitude)) {
        // The divisor is not zero and the remainder is below it, so neither step can fail.
        Result<value::GuestIntDivision> division = value::guestIntDivide(magnitude, stepDivisor);
        if (!division) raiseFault(division.error());
        std::int64_t chunk = value::guestIntToInt(division->remainder).value_or(0);
        magnitude = std::move(division->quotient);
        bool last = value::guestIntIsZero(magnitude);
        for (std::int64_t count = 0; count < digitsPerStep && !(last && chunk == 0); ++count) {
            digits.push_back(alphabet[static_cast<std::size_t>(chunk % radix)]);
            chunk /= radix;
        }
    }
    if (value::guestIntNegative(value)) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace vesko::primitives
