// Exact integers as digit text in radix 2, 8 or 16 and back. Digits are 0-9 then a-f; the writer
// uses lowercase, no leading zeros and "-" for a negative value, the reader takes either case,
// leading zeros and one leading sign, so everything written reads back to the same integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "primitives/leaf_result.hpp"
#include "value/guest_int.hpp"
#include "value/value.hpp"

namespace vesko::primitives {

// The radix argument of `number->string` and `string->number`: an exact 2, 8, 10 or 16. E312
// "<name>: exact integer required" for a non-integer, "<name>: radix must be 2, 8, 10, or 16"
// for any other integer.
LeafResult<std::int64_t> validRadix(std::string_view name, const value::Value& value);

// `value` written in `radix`, which the caller keeps within 2..16.
std::string intToRadix(const value::GuestInt& value, std::int64_t radix);

// The value of the first scalar of `scalar` as a digit (0-9, a-f, A-F), or -1.
std::int64_t digitValue(std::string_view scalar);

// The integer that `text` writes in `radix`: an optional "+" or "-", then one or more digits
// below the radix, nothing else. None for any other text; never fails.
std::optional<value::GuestInt> intFromRadix(std::string_view text, std::int64_t radix);

}  // namespace vesko::primitives
