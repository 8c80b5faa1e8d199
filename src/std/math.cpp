#include "std/math.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "std/white_space.hpp"

namespace vesko::lib::math {
namespace {

// Shortest decimal text that reads back as `x`, positional (never an exponent), no fractional
// part for integral values; infinities as "inf"/"-inf" and any NaN as "NaN".
std::string shortestPositionalText(double x) {
    if (std::isnan(x)) return "NaN";
    // The longest fixed form is the smallest subnormal: "-0." then 323 zeros and a 5.
    char buffer[400];
    std::to_chars_result written = std::to_chars(std::begin(buffer), std::end(buffer), x, std::chars_format::fixed);
    if (written.ec != std::errc{}) raiseFault("binary64 text does not fit its buffer");
    return std::string(buffer, written.ptr);
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of ASCII digits at the start of `text`.
std::size_t digitRun(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && isAsciiDigit(text[n])) ++n;
    return n;
}

void skipSign(std::string_view& text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
}

// Whether `text` is an optional sign, digits with at most one point and at least one digit,
// and an optional exponent of "e" or "E", an optional sign and at least one digit.
bool decimalNumber(std::string_view text) {
    skipSign(text);
    std::size_t digits = digitRun(text);
    text.remove_prefix(digits);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        std::size_t fraction = digitRun(text);
        digits += fraction;
        text.remove_prefix(fraction);
    }
    if (digits == 0) return false;
    if (text.empty()) return true;
    if (text.front() != 'e' && text.front() != 'E') return false;
    text.remove_prefix(1);
    skipSign(text);
    std::size_t exponentDigits = digitRun(text);
    return exponentDigits > 0 && exponentDigits == text.size();
}

}  // namespace

Result<double> sqrt(double x) {
    // A NaN fails the test too, so it is reported as a negative argument.
    if (!(x >= 0.0)) return fail("Math.sqrt: domain error (argument " + shortestPositionalText(x) + " is negative)");
    return std::sqrt(x);
}

double abs(double x) { return std::fabs(x); }
double floor(double x) { return std::floor(x); }
double ceil(double x) { return std::ceil(x); }
double round(double x) { return std::round(x); }
double sin(double x) { return std::sin(x); }
double cos(double x) { return std::cos(x); }
double tan(double x) { return std::tan(x); }
bool isNaN(double x) { return std::isnan(x); }
bool isFinite(double x) { return std::isfinite(x); }

Result<double> parseFloat(std::string_view s) {
    std::string number(trimUnicodeWhiteSpace(s));
    if (decimalNumber(number)) {
        // strtod rounds correctly for any number of digits; the grammar above has already shut
        // out its other forms (hexadecimal, inf, nan, leading white space). The engine never
        // changes the C locale, so the point is ".". Overflow gives an infinity, refused below;
        // underflow gives the correctly rounded subnormal or a zero of the number's sign.
        double value = std::strtod(number.c_str(), nullptr);
        if (std::isfinite(value)) return value;
    }
    return fail("Math.parseFloat: could not parse `" + std::string(s) + "` as a float");
}

double min(double a, double b) { return a < b ? a : b; }
double max(double a, double b) { return a > b ? a : b; }

}  // namespace vesko::lib::math
