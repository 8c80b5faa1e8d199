// Floor and truncating quotients of integral numbers, the one computation behind `quotient`,
// `remainder`, `modulo`, `%` and the floor/ and truncate/ families.
#pragma once

#include <array>
#include <string_view>

#include "primitives/leaf_result.hpp"
#include "value/value.hpp"

namespace vesko::primitives {

// [quotient, remainder] of left by right, rounded toward negative infinity for mode "floor" and
// toward zero for any other mode; dividend = divisor × quotient + remainder. Exact integers give
// exact results; when either argument is a real (an integral one), both results are the exact
// results rounded once to binary64. Failures in order: E312 "<name>: integer required" (left,
// then right), E313 "<name>: E313 division by zero", E314 with the conversion's own text.
LeafResult<std::array<value::Value, 2>> exactQuotient(std::string_view name, const value::Value& left,
                                                      const value::Value& right, std::string_view mode);

}  // namespace vesko::primitives
