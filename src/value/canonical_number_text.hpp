// The canonical text of numbers: every integer, rational and real has exactly one text, the
// readers accept exactly those texts, and what the writers produce reads back to the same value.
// Reader failures are datum failures ("VKM121 noncanonical datum: ..."), returned unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"
#include "value/guest_int.hpp"
#include "value/value.hpp"

namespace vesko::value {

// "0", or an optional "-", a digit 1-9 and any number of digits 0-9. Linear in the length.
// Failures: "invalid integer", "integer has a leading zero", "negative zero".
Result<GuestInt> parseGuestInt(std::string_view text);
std::string renderGuestInt(const GuestInt& value);
// Internal: the integer spelled by `digits`, which are decimal digits only (leading zeros allowed).
GuestInt guestIntFromDigits(bool negative, std::string_view digits);

// Numerator text, "/", denominator text, reduced with a denominator of at least 2.
// Failures: "invalid rational", "negative denominator", "rational is not reduced canonical text",
// and those of the integer reader and of the rational normaliser.
Result<GuestRational> parseGuestRational(std::string_view text);
// The numerator's text alone when the denominator is one.
std::string renderRational(const GuestRational& value);

// A finite binary64 as decimal text: integral values below 10^15 as their integer followed by
// ".0"; every other value as its shortest round-trip digits written positionally (no exponent).
std::string floatText(double value);
// The canonical real text: `floatText` with ".0" appended when it has no point.
std::string renderReal(double value);

// The binary64 nearest to a decimal text (an optional "-", digits, an optional "." and digits, an
// optional "e" or "E" with an optional sign and digits), ties to even, for any number of digits and
// any exponent; a zero keeps the text's sign. None when the value rounds beyond the finite range
// or the text has another shape.
std::optional<double> decimalTextToBinary64(std::string_view text);

}  // namespace vesko::value
