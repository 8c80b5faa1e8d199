// Reader of canonical datum text ("dralix.canonical-datum/v1"): exactly one datum, within the
// nesting and node limits, accepted only when the writer gives the text back byte for byte.
#pragma once

#include <string_view>

#include "result.hpp"
#include "value/value.hpp"

namespace vesko::value {

// Reads the whole text as one datum, drawing the identities of its heap objects from the caller's
// counter: contents before their container, a list's pairs after its elements, last pair first.
// The counter keeps every identity drawn, also when the read fails.
Result<Value> parseCanonicalDatumWithIdentities(std::string_view text, IdentityCounter& identities);

// The same with a counter of its own that starts at 1.
Result<Value> parseCanonicalDatum(std::string_view text);

}  // namespace vesko::value
