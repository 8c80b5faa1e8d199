// The value module's interface: guest values, exact numbers and canonical datum text.
//
// Other modules include this header and use only the 46 exported names below; the magnitude
// operations and the other helpers in this folder stay inside the module.
//
//   integers (guest_int.hpp): guestInt, guestIntZero, guestIntOne, guestIntIsZero, guestIntIsOne,
//     guestIntNegate, guestIntAbs, guestIntAdd, guestIntSubtract, guestIntMultiply, guestIntEqual,
//     guestIntCompare, guestIntDivide, guestIntGcd, guestIntToInt
//   number text (canonical_number_text.hpp): parseGuestInt, renderGuestInt, parseGuestRational,
//     renderRational, renderReal
//   rationals (guest_rational.hpp): normalizeRational, rationalFromInt, valueFromRational,
//     rationalAdd, rationalSubtract, rationalMultiply, rationalDivide, rationalCompare,
//     rationalEqual
//   binary64 (binary64_exact.hpp, binary64_rounding.hpp): realToRational, exactRationalToFloat
//   generic numbers (numeric_coercion.hpp, numeric_ops.hpp): exactRational, numberToFloat,
//     numberValue, numericAdd, numericSubtract, numericMultiply, numericDivide, numericCompare,
//     numericNegate, numericEqual
//   datum text (datum_reader.hpp, datum_writer.hpp, datum_list_builder.hpp):
//     parseCanonicalDatumWithIdentities, parseCanonicalDatum, renderValue, listValue, isTruthy
//   and the value model itself with its builders (value.hpp).
#pragma once

#include "value/binary64_exact.hpp"
#include "value/binary64_rounding.hpp"
#include "value/canonical_number_text.hpp"
#include "value/datum_list_builder.hpp"
#include "value/datum_reader.hpp"
#include "value/datum_writer.hpp"
#include "value/guest_int.hpp"
#include "value/guest_rational.hpp"
#include "value/numeric_coercion.hpp"
#include "value/numeric_ops.hpp"
#include "value/value.hpp"

namespace vesko::value {

// The module imports nothing and has no table to build, so its initialisation cannot fail.
void initializeValueModule();

}  // namespace vesko::value
