// Fresh proper guest lists from arrays of values, and the guest language's truth test.
#pragma once

#include <span>

#include "value/value.hpp"

namespace vesko::value {

// The proper list of the values in order, `NilValue` for none. Its pairs are built from the last
// value to the first, each drawing its identity as it is made, as the datum reader numbers them.
Value listValue(std::span<const Value> values, IdentityCounter& identities);

// Only the boolean false is false.
inline bool isTruthy(const Value& value) { return value.kind() != ValueKind::BoolValue || value.asBool(); }

}  // namespace vesko::value
