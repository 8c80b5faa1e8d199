// Conversions between guest integers and GMP integers, for tests that use GMP as the oracle.
#pragma once

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "value/guest_int.hpp"

namespace vesko::value::testing {

inline mpz_class toMpz(const GuestInt& value) {
    mpz_class result = 0;
    GuestIntLimbs limbs(value);
    for (std::size_t position = limbs.size(); position-- > 0;) {
        result *= static_cast<unsigned long>(limbBase);
        result += static_cast<unsigned long>(limbs[position]);
    }
    return guestIntNegative(value) ? mpz_class(-result) : result;
}

inline Magnitude limbsOfDecimal(const std::string& digits) {
    Magnitude limbs;
    for (std::size_t end = digits.size(); end > 0;) {
        std::size_t start = end >= 4 ? end - 4 : 0;
        limbs.push_back(std::stoll(digits.substr(start, end - start)));
        end = start;
    }
    return limbs;
}

inline GuestInt fromMpz(const mpz_class& value) {
    mpz_class magnitude = abs(value);
    return guestInt(value < 0, limbsOfDecimal(magnitude.get_str()));
}

inline GuestInt fromDecimal(const std::string& text) { return fromMpz(mpz_class(text)); }

// Random integers of 1..maxDigits decimal digits, both signs. Digit counts are spread evenly over
// their logarithm so that small and large operands are both common; a share of the operands is
// built from the limbs 0 and 9999 alone, which drives carries, borrows and the division's
// correction steps through their rare paths.
class RandomIntegers {
public:
    explicit RandomIntegers(std::uint64_t seed) : engine_(seed) {}

    GuestInt next(int maxDigits) {
        int maxLimbs = std::max(1, maxDigits / 4);
        std::uniform_real_distribution<double> logScale(0.0, std::log(static_cast<double>(maxLimbs) + 1.0));
        auto count = std::clamp(static_cast<int>(std::exp(logScale(engine_))), 1, maxLimbs);
        bool extremeLimbs = engine_() % 5 == 0;
        Magnitude limbs;
        for (int index = 0; index < count; ++index) {
            limbs.push_back(extremeLimbs ? (engine_() % 2 == 0 ? 0 : limbBase - 1)
                                         : static_cast<Limb>(engine_() % limbBase));
        }
        return guestInt(engine_() % 2 == 0, limbs);
    }

    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace vesko::value::testing
