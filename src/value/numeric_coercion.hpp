// Whether a guest value is a number, and the two working forms the numeric operations compute
// with: an exact rational or a binary64. `name` is the guest operation's name, used only in the
// failure text "E312 " + name + ": number required".
#pragma once

#include <string_view>

#include "result.hpp"
#include "value/value.hpp"

namespace vesko::value {

// True exactly for `IntValue`, `RationalValue` and `RealValue`.
bool numberValue(const Value& value);
// An integer as n/1, a rational unchanged, a real as its exact value.
Result<GuestRational> exactRational(const Value& value, std::string_view name);
// A real unchanged; an integer or rational correctly rounded (failing beyond the finite range).
Result<double> numberToFloat(const Value& value, std::string_view name);

}  // namespace vesko::value
