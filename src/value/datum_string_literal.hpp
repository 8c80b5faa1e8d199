// String literals of canonical datum text: a double-quoted body with exactly five backslash escapes.
#pragma once

#include <string>
#include <string_view>

#include "result.hpp"
#include "value/datum_cursor.hpp"
#include "value/value.hpp"

namespace vesko::value {

// Reads the literal at the cursor into a fresh string; its identity is drawn after the closing quote.
Result<Value> parseString(DatumCursor& input);

// The literal's body for a string's text: backslash, double quote, line feed, carriage return and
// tab escaped, every other scalar raw.
std::string escapeString(std::string_view text);

}  // namespace vesko::value
