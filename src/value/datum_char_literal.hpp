// Character literals of canonical datum text: "#\" and a single scalar, one of five names, or a
// lowercase hexadecimal escape for the control characters without a name.
#pragma once

#include <cstdint>
#include <string>

#include "result.hpp"
#include "value/datum_cursor.hpp"
#include "value/value.hpp"

namespace vesko::value {

// Reads the literal at the cursor; leaves the cursor after a punctuation character, or on the
// delimiter that ended the name, or at the end.
Result<Value> parseChar(DatumCursor& input);

// The one canonical literal of a Unicode scalar value.
std::string renderChar(std::int64_t value);

// Lowercase hexadecimal digits of a value of 0 or more, without leading zeros.
std::string lowerHex(std::int64_t value);

}  // namespace vesko::value
