// Wide limbs: the same unsigned integers in base 10^8, two base-10000 limbs per wide limb, for
// the value module's quadratic algorithms. Half as many limbs means a quarter of the limb
// products, and every product of two wide limbs still fits a machine integer. Packing and
// unpacking are exact regroupings, so a result computed on wide limbs is the same number.
#pragma once

#include "value/magnitude.hpp"

namespace vesko::value {

inline constexpr Limb wideBase = limbBase * limbBase;

// `limbs` regrouped into wide limbs; high zero limbs carry over as zeros.
Magnitude packWide(MagnitudeView limbs);
// Wide limbs regrouped into a base-10000 magnitude in normal form.
Magnitude unpackWide(MagnitudeView wide);

// Sum and difference of wide magnitudes (left >= right for the difference), in normal form.
Magnitude wideAdd(MagnitudeView left, MagnitudeView right);
Magnitude wideSubtract(MagnitudeView left, MagnitudeView right);

// Division of wide magnitudes rounding the quotient down, both results wide and in normal form;
// a zero divisor is an internal fault.
MagnitudeDivision divideWide(MagnitudeView dividend, MagnitudeView divisor);

}  // namespace vesko::value
