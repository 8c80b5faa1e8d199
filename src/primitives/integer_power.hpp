// Exact integer powers for `expt`.
#pragma once

#include <cstdint>

#include "value/guest_int.hpp"

namespace vesko::primitives {

// base^exponent by square-and-multiply over the exponent's bits, lowest first; one for an
// exponent of zero or below (0^0 included). The size of the result is the caller's to bound.
value::GuestInt integerPower(const value::GuestInt& base, std::int64_t exponent);

}  // namespace vesko::primitives
