// The value module's interface: guest values, exact numbers and canonical datum text.
//
// Other modules include this header and use only the exported names below; the magnitude
// operations and the other helpers in this folder stay inside the module.
//
// Exported here: guestInt, guestIntZero, guestIntOne, guestIntIsZero, guestIntIsOne,
// guestIntNegate, guestIntAbs, guestIntAdd, guestIntSubtract, guestIntMultiply, guestIntEqual,
// guestIntCompare, guestIntDivide, guestIntGcd, guestIntToInt (guest_int.hpp), and the value
// model with its builders (value.hpp).
#pragma once

#include "value/guest_int.hpp"
#include "value/value.hpp"

namespace vesko::value {

// The module imports nothing and has no table to build, so its initialisation cannot fail.
void initializeValueModule();

}  // namespace vesko::value
