// Generic numeric operations over guest values: exact when both operands are exact, binary64 as
// soon as one is a real; comparison is always exact. Failures are texts returned unchanged:
// "E312 <op>: number required", "E313 ..." for division by zero, "E314 ..." beyond binary64.
#pragma once

#include <string_view>

#include "result.hpp"
#include "value/value.hpp"

namespace vesko::value {

Result<Value> numericAdd(const Value& left, const Value& right);
Result<Value> numericSubtract(const Value& left, const Value& right);
Result<Value> numericMultiply(const Value& left, const Value& right);
// Exact division fails with "E313 division by zero"; binary64 division with
// "E313 /: division by zero" (tested on the divisor before the dividend is looked at).
Result<Value> numericDivide(const Value& left, const Value& right);

// The same variant with the sign flipped (a real's sign bit, so 0.0 becomes -0.0).
Result<Value> numericNegate(const Value& value);
// -1, 0 or 1 by the exact values of both operands; `name` goes into the failure text.
Result<int> numericCompare(const Value& left, const Value& right, std::string_view name);
// Numeric equality: integers and reals among themselves directly, every other pair exactly.
Result<bool> numericEqual(const Value& left, const Value& right);

}  // namespace vesko::value
