// Floating-point helpers (module std.math): thin wrappers over binary64 operations.
#pragma once

#include <string_view>

#include "result.hpp"

namespace vesko::lib::math {

// The correctly rounded square root of x >= 0 (-0.0 gives -0.0); "Math.sqrt: domain error
// (argument X is negative)" for a negative x or a NaN.
Result<double> sqrt(double x);

// x with its sign bit cleared.
double abs(double x);

// Roundings to an integral value; the sign of zero is kept. `round` sends halves away from zero.
double floor(double x);
double ceil(double x);
double round(double x);

double sin(double x);
double cos(double x);
double tan(double x);

bool isNaN(double x);
bool isFinite(double x);

// The finite value of a decimal number, correctly rounded, after White_Space is trimmed from
// both ends: optional sign, digits with at most one point, optional exponent. Anything else, and
// any value that is not finite, gives "Math.parseFloat: could not parse `S` as a float".
Result<double> parseFloat(std::string_view s);

// One ordered comparison; the second argument whenever it is false (ties and NaN included).
double min(double a, double b);
double max(double a, double b);

}  // namespace vesko::lib::math
