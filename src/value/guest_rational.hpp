// Exact rationals: the one canonical form (reduced, positive denominator, zero as 0/1), its
// builders and exact arithmetic, comparison and equality. `GuestRational` itself is declared with
// the value model.
#pragma once

#include "result.hpp"
#include "value/guest_int.hpp"
#include "value/value.hpp"

namespace vesko::value {

// The canonical record of numerator/denominator for any signs and common factors; a zero
// denominator fails with the datum failure "rational denominator is zero".
Result<GuestRational> normalizeRational(const GuestInt& numerator, const GuestInt& denominator);
// value/1.
GuestRational rationalFromInt(const GuestInt& value);
// An `IntValue` when the denominator is one, otherwise a `RationalValue`; expects a canonical record.
Value valueFromRational(const GuestRational& value);

// Exact arithmetic on canonical operands; results are canonical. Division by zero fails with
// "E313 division by zero".
Result<GuestRational> rationalAdd(const GuestRational& left, const GuestRational& right);
Result<GuestRational> rationalSubtract(const GuestRational& left, const GuestRational& right);
Result<GuestRational> rationalMultiply(const GuestRational& left, const GuestRational& right);
Result<GuestRational> rationalDivide(const GuestRational& left, const GuestRational& right);

// -1, 0 or 1 as left is below, equal to or above right.
int rationalCompare(const GuestRational& left, const GuestRational& right);
// Field equality, which is value equality for canonical records.
bool rationalEqual(const GuestRational& left, const GuestRational& right);

}  // namespace vesko::value
