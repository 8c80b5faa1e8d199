// Writer of canonical datum text: the one text of every guest value, byte for byte what the
// reader accepts back.
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "value/value.hpp"

namespace vesko::value {

// The text would be longer than the budget the caller gave (always so for a value that contains
// itself, whose text never ends).
struct RenderOverBudget {};

// The canonical text of the value if it fits in `byteBudget` bytes. Writing stops as soon as the
// budget is passed, and nesting of any depth is walked without native recursion.
std::expected<std::string, RenderOverBudget> renderValueWithin(const Value& value, std::size_t byteBudget);

// Whether the value's canonical text is exactly `text`, as `renderValueWithin(value, text.size())`
// equal to `text` would tell, without building the text: writing stops at the first difference.
bool renderMatches(const Value& value, std::string_view text);

// Largest text `renderValue` builds.
inline constexpr std::size_t renderValueTextLimit = std::size_t{1} << 28;

// The canonical text of the value. A value that contains itself, or whose text passes
// `renderValueTextLimit` bytes, is an internal fault: callers with an output limit of their own
// use `renderValueWithin`.
std::string renderValue(const Value& value);

}  // namespace vesko::value
