// Machine-integer arithmetic that never wraps: an overflow, or a division by zero, is an internal
// fault with its fixed message ("vesko fault: integer addition overflows", ...).
#pragma once

#include <cstdint>

namespace vesko::value {

std::int64_t checkedAdd(std::int64_t left, std::int64_t right);
std::int64_t checkedSubtract(std::int64_t left, std::int64_t right);
std::int64_t checkedMultiply(std::int64_t left, std::int64_t right);
std::int64_t checkedNegate(std::int64_t value);
// left to the power `exponent`, for an exponent of at least 0.
std::int64_t checkedPower(std::int64_t base, std::int64_t exponent);
// Truncates toward zero.
std::int64_t checkedDivide(std::int64_t left, std::int64_t right);
// Takes the sign of the dividend.
std::int64_t checkedRemainder(std::int64_t left, std::int64_t right);

}  // namespace vesko::value
