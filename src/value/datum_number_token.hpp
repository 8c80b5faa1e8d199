// Number tokens of canonical datum text: an integer, a reduced rational or a real, each accepted
// only in the one text the writer gives it.
#pragma once

#include <optional>
#include <string_view>

#include "result.hpp"
#include "value/value.hpp"

namespace vesko::value {

// A digit first, or "-" and a digit: such a token is a number or an error, never a symbol.
bool numberLike(std::string_view text);

// The number a token stands for; none when the token is no number at all (it may be a symbol).
Result<std::optional<Value>> parseNumber(std::string_view text);

}  // namespace vesko::value
