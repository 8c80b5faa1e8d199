// Atoms of canonical datum text: the booleans, numbers and symbols, each one token long.
#pragma once

#include "result.hpp"
#include "value/datum_cursor.hpp"
#include "value/value.hpp"

namespace vesko::value {

// Reads the token at the cursor and leaves the cursor on the delimiter that ended it, or at the end.
Result<Value> parseAtom(DatumCursor& input);

}  // namespace vesko::value
