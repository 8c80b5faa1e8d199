// The exact value of a binary64: every finite binary64 is a dyadic rational.
#pragma once

#include "result.hpp"
#include "value/value.hpp"

namespace vesko::value {

// The canonical rational equal to `value` (0.1 gives 3602879701896397/36028797018963968; both
// zeros give 0/1). A NaN or an infinity fails with "E314 real is not finite".
Result<GuestRational> realToRational(double value);

}  // namespace vesko::value
