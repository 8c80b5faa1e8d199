// Big integers (module std.bigint): thin wrappers that convert between machine integers, texts
// and GMP integers, and divide them with truncation. Comparison and +, -, * are GMP's own
// operators on `BigInt`.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"

namespace vesko::lib::bigint {

// An immutable signed integer of unbounded size; zero has no sign.
using BigInt = mpz_class;

BigInt fromInt(std::int64_t n);

// The integer that `text` denotes in base `radix` (2..36): White_Space trimmed from both ends,
// one optional sign, then one or more digits 0-9, a-z, A-Z whose values are below the radix.
// Absent for any other text or radix.
std::optional<BigInt> parse(std::string_view text, std::int64_t radix);

// `value` in base `radix`, lowercase digits, "-" before a negative value. A radix outside 2..36
// is an internal invariant violation.
std::string toString(const BigInt& value, std::int64_t radix = 10);

// The value as a signed 64-bit integer, absent when it does not fit.
std::optional<std::int64_t> asInt(const BigInt& value);

// Quotient truncated toward zero; "BigInt.div: division by zero" when `b` is zero.
Result<BigInt> div(const BigInt& a, const BigInt& b);

// Remainder of the truncating division (sign of `a`); "BigInt.mod: division by zero" when `b` is zero.
Result<BigInt> modulo(const BigInt& a, const BigInt& b);

}  // namespace vesko::lib::bigint
