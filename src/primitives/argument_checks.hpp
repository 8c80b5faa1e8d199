// Argument checks and coercions of the leaf primitives. A typed check hands back the argument's
// own payload (shared, not copied); every failure names the primitive first.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "primitives/leaf_result.hpp"
#include "value/guest_int.hpp"
#include "value/value.hpp"

namespace vesko::primitives {

template <class Payload>
using SharedPayload = std::reference_wrapper<const Payload>;

// E312 "<name>: string required" / "character required" / "vector required" /
// "bytevector required" / "exact integer required" for any other variant.
LeafResult<SharedPayload<value::StringValue>> stringArgument(std::string_view name, const value::Value& value);
LeafResult<std::int64_t> charArgument(std::string_view name, const value::Value& value);
LeafResult<SharedPayload<value::VectorValue>> vectorArgument(std::string_view name, const value::Value& value);
LeafResult<SharedPayload<value::BytevectorValue>> bytevectorArgument(std::string_view name, const value::Value& value);
LeafResult<value::GuestInt> exactInt(std::string_view name, const value::Value& value);

// An exact integer, or the exact value of a finite integral real (1e23 gives the integer of its
// binary64 value, not 10^23); anything else fails with E312 "<name>: integer required".
LeafResult<value::GuestInt> integerValue(std::string_view name, const value::Value& value);

value::GuestInt intFrom(std::int64_t value);

// An exact integer index below `length` (or equal to it when `allowEnd`); E312 from `exactInt`,
// E311 "<name>: index <index text> out of range (length <length>)" otherwise.
LeafResult<std::int64_t> boundedIndex(std::string_view name, const value::Value& value, std::int64_t length,
                                      bool allowEnd);

// Truncating division; a zero divisor fails with E313 "<name>: E313 division by zero".
LeafResult<value::GuestIntDivision> divideInt(std::string_view name, const value::GuestInt& left,
                                              const value::GuestInt& right);

}  // namespace vesko::primitives
