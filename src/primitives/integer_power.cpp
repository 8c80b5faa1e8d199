#include "primitives/integer_power.hpp"

namespace vesko::primitives {

using value::GuestInt;

GuestInt integerPower(const GuestInt& base, std::int64_t exponent) {
    GuestInt result = value::guestIntOne();
    GuestInt factor = base;
    std::int64_t remaining = exponent;
    while (remaining > 0) {
        if (remaining % 2 == 1) result = value::guestIntMultiply(result, factor);
        remaining /= 2;
        // No squaring after the highest bit: it would only be thrown away.
        if (remaining > 0) factor = value::guestIntMultiply(factor, factor);
    }
    return result;
}

}  // namespace vesko::primitives
