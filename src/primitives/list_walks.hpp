// Walks over chains of pairs: the elements of a proper list, and the car/cdr letter paths.
#pragma once

#include <string_view>
#include <vector>

#include "primitives/leaf_result.hpp"
#include "value/value.hpp"

namespace vesko::primitives {

// The elements of a proper list, head first. Fails with E312 "proper list required" at a tail
// that is neither a pair nor the empty list, and with E312 "proper list required; cycle found"
// at the first pair whose identity the walk has met before (distinct objects may share an
// identity when they come from different counters, so the test is by identity, not address).
LeafResult<std::vector<value::Value>> properList(const value::Value& value);

bool listPredicate(const value::Value& value);

// Follows the letters between the first and last character of `name` ("cadr": d, then a), from
// right to left; E312 "<name>: pair required" before a step on anything but a pair.
LeafCall cxr(std::string_view name, const value::Value& value, value::IdentityCounter& identities);

}  // namespace vesko::primitives
