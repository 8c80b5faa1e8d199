// Bytevectors of canonical datum text: "#u8(", decimal bytes 0..255 joined by single spaces, ")".
#pragma once

#include <cstdint>

#include "result.hpp"
#include "value/datum_cursor.hpp"
#include "value/value.hpp"

namespace vesko::value {

// Reads the whole bytevector, one node whatever its length; its identity is drawn after ")".
Result<Value> parseBytevector(DatumCursor& input);

// Reads one byte token; leaves the cursor on the delimiter that ended it, or at the end.
Result<std::uint8_t> parseByte(DatumCursor& input);

}  // namespace vesko::value
