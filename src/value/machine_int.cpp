/*
 * Implements the checked operations declared in machine_int.hpp. Addition, subtraction,
 * multiplication and the exponent loop rely on the GCC/Clang overflow builtins, which store the
 * wrapped result and report whether it wrapped. Negation, division and remainder test their few
 * overflowing inputs by hand before using the plain operator. Every failure goes through
 * raiseFault instead of returning a value.
 */
#include "value/machine_int.hpp"

#include "result.hpp"

namespace vesko::value {

std::int64_t checkedAdd(std::int64_t left, std::int64_t right) {
    std::int64_t result;
    if (__builtin_add_overflow(left, right, &result)) raiseFault("integer addition overflows");
    return result;
}

std::int64_t checkedSubtract(std::int64_t left, std::int64_t right) {
    std::int64_t result;
    if (__builtin_sub_overflow(left, right, &result)) raiseFault("integer subtraction overflows");
    return result;
}

std::int64_t checkedMultiply(std::int64_t left, std::int64_t right) {
    std::int64_t result;
    if (__builtin_mul_overflow(left, right, &result)) raiseFault("integer multiplication overflows");
    return result;
}

std::int64_t checkedNegate(std::int64_t value) {
    // INT64_MIN has no positive counterpart: its negation would be INT64_MAX + 1.
    if (value == INT64_MIN) raiseFault("integer negation overflows");
    return -value;
}

std::int64_t checkedPower(std::int64_t base, std::int64_t exponent) {
    if (exponent < 0) raiseFault("integer exponentiation needs a nonnegative exponent");
    // Bases -1, 0 and 1 never overflow, whatever the exponent; any other base overflows within
    // 63 factors, so the loop below is short.
    if (base == 0) return exponent == 0 ? 1 : 0;
    if (base == 1) return 1;
    // The exponent is already known to be nonnegative, so exponent % 2 is 0 or 1.
    if (base == -1) return exponent % 2 == 0 ? 1 : -1;
    std::int64_t result = 1;
    // For example, base 2 and exponent 63: after 62 factors the result is 2^62, and the 63rd
    // multiplication overflows.
    for (; exponent > 0; --exponent) {
        if (__builtin_mul_overflow(result, base, &result)) raiseFault("integer exponentiation overflows");
    }
    return result;
}

std::int64_t checkedDivide(std::int64_t left, std::int64_t right) {
    if (right == 0) raiseFault("integer division by zero");
    // INT64_MIN / -1 would be 2^63, which does not fit and is undefined behaviour in C++.
    if (left == INT64_MIN && right == -1) raiseFault("integer division overflows");
    return left / right;
}

std::int64_t checkedRemainder(std::int64_t left, std::int64_t right) {
    if (right == 0) raiseFault("integer remainder by zero");
    // The true remainder here is 0, but C++ leaves INT64_MIN % -1 undefined, so it is refused like
    // the division.
    if (left == INT64_MIN && right == -1) raiseFault("integer remainder overflows");
    return left % right;
}

}  // namespace vesko::value
