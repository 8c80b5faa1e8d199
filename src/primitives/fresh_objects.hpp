// Builders of the strings, pairs, vectors and bytevectors that leaf primitives make. Each takes
// exactly one identity from the run's counter, after the caller has built every part, so an
// object's identity is above that of everything it holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "value/value.hpp"

namespace vesko::primitives {

// The counter's content; the counter moves on by one.
std::int64_t freshIdentity(value::IdentityCounter& identities);

value::Value freshString(std::string text, value::IdentityCounter& identities);
value::Value freshPair(value::Value car, value::Value cdr, value::IdentityCounter& identities);
// The sequence becomes the vector's item storage; `mutable_` decides whether `vector-set!` may
// change it.
value::Value freshVector(std::vector<value::Value> values, bool mutable_, value::IdentityCounter& identities);
// The bytes are stored unchecked: callers have tested them against 0..255.
value::Value freshBytevector(std::vector<std::uint8_t> values, value::IdentityCounter& identities);

}  // namespace vesko::primitives
