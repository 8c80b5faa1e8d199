// Canonical real text and the decimal reading of reals.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "value/binary64_rounding.hpp"
#include "value/canonical_number_text.hpp"
#include "value/shortest_digits.hpp"

namespace vesko::value {
namespace {

// Integral values below this are written as their integer; all others by their shortest digits.
constexpr double positionalIntegerLimit = 1e15;

// Significant digits kept when reading: a binary64 or a midpoint between two of them has at most
// 767 significant decimal digits, so none lies strictly between a longer text and that text cut
// to 799 digits plus a nonzero sticky digit. Both round the same way.
constexpr std::size_t keptDigits = 800;
// Beyond these decimal magnitudes the result is certainly beyond the finite range or zero.
constexpr std::int64_t overflowPosition = 310;
constexpr std::int64_t underflowPosition = -330;
// Up to 15 digits are an exact binary64, and so is every power of ten up to 10^22: one IEEE
// multiplication or division of the two then rounds correctly.
constexpr std::size_t exactDigits = 15;
constexpr std::int64_t exactPowerOfTen = 22;
constexpr double exactPowersOfTen[exactPowerOfTen + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Exponent digits beyond this saturate; the magnitudes above decide long before.
constexpr std::int64_t exponentSaturation = std::int64_t{1} << 50;

void appendUnsigned(std::string& text, std::uint64_t value) {
    char buffer[24];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, written.ptr);
}

// 10^exponent as a magnitude: a single nonzero limb.
Magnitude powerOfTen(std::int64_t exponent) {
    Magnitude limbs(static_cast<std::size_t>(exponent / 4) + 1, 0);
    limbs.back() = exponent % 4 == 0 ? 1 : exponent % 4 == 1 ? 10 : exponent % 4 == 2 ? 100 : 1000;
    return limbs;
}

bool isDigit(char scalar) { return scalar >= '0' && scalar <= '9'; }

// The shape of a decimal real: sign, significant digits and the power of ten they are scaled by.
struct DecimalReal {
    bool negative = false;
    std::string digits;  // no leading or trailing zero; empty for zero
    std::int64_t exponent = 0;
};

std::optional<DecimalReal> scanDecimalReal(std::string_view text) {
    DecimalReal real;
    std::size_t at = 0;
    real.negative = text.starts_with('-');
    if (real.negative) ++at;
    auto takeDigits = [&](auto&& onDigit) {
        std::size_t start = at;
        for (; at < text.size() && isDigit(text[at]); ++at) onDigit(text[at]);
        return at > start;
    };
    auto addSignificant = [&](char digit) {
        if (!real.digits.empty() || digit != '0') real.digits.push_back(digit);
    };
    if (!takeDigits(addSignificant)) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::int64_t fractionDigits = 0;
        auto addFraction = [&](char digit) {
            addSignificant(digit);
            ++fractionDigits;
        };
        if (!takeDigits(addFraction)) return std::nullopt;
        real.exponent -= fractionDigits;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::int64_t written = 0;
        auto addExponent = [&](char digit) { written = std::min(written * 10 + (digit - '0'), exponentSaturation); };
        if (!takeDigits(addExponent)) return std::nullopt;
        real.exponent += negativeExponent ? -written : written;
    }
    if (at != text.size()) return std::nullopt;
    // Leading zeros were never taken, so only the fraction's zeros at the end remain to drop.
    while (!real.digits.empty() && real.digits.back() == '0') {
        real.digits.pop_back();
        ++real.exponent;
    }
    if (real.digits.size() > keptDigits) {
        real.exponent += static_cast<std::int64_t>(real.digits.size() - keptDigits);
        real.digits.resize(keptDigits);
        real.digits.back() = '1';
    }
    return real;
}

}  // namespace

std::string floatText(double value) {
    std::string text;
    if (std::signbit(value)) text.push_back('-');
    const double magnitude = std::fabs(value);
    if (magnitude < positionalIntegerLimit && magnitude == std::trunc(magnitude)) {
        appendUnsigned(text, static_cast<std::uint64_t>(magnitude));
        text += ".0";
        return text;
    }
    // value = 0.d1…dn × 10^point.
    const DecimalDigits shortest = shortestDigits(value);
    std::string digits;
    appendUnsigned(digits, shortest.significand);
    const auto count = static_cast<std::int64_t>(digits.size());
    const std::int64_t point = shortest.exponent + count;
    if (point <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += digits;
    } else if (point < count) {
        text.append(digits, 0, static_cast<std::size_t>(point));
        text.push_back('.');
        text.append(digits, static_cast<std::size_t>(point));
    } else {
        text += digits;
        text.append(static_cast<std::size_t>(point - count), '0');
    }
    return text;
}

std::string renderReal(double value) {
    std::string text = floatText(value);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::optional<double> decimalTextToBinary64(std::string_view text) {
    const auto real = scanDecimalReal(text);
    if (!real) return std::nullopt;
    const double zero = real->negative ? -0.0 : 0.0;
    if (real->digits.empty()) return zero;
    if (real->digits.size() <= exactDigits && std::abs(real->exponent) <= exactPowerOfTen) {
        const double digits = static_cast<double>(std::stoll(real->digits));
        const double scale = exactPowersOfTen[std::abs(real->exponent)];
        const double magnitude = real->exponent >= 0 ? digits * scale : digits / scale;
        return real->negative ? -magnitude : magnitude;
    }
    // The value lies in [10^(position-1), 10^position).
    const std::int64_t position = static_cast<std::int64_t>(real->digits.size()) + real->exponent;
    if (position > overflowPosition) return std::nullopt;
    if (position < underflowPosition) return zero;
    GuestInt numerator = guestIntFromDigits(false, real->digits);
    GuestInt denominator = guestIntOne();
    if (real->exponent >= 0) {
        numerator = guestIntMultiply(numerator, guestInt(false, powerOfTen(real->exponent)));
    } else {
        denominator = guestInt(false, powerOfTen(-real->exponent));
    }
    const auto magnitude = exactRationalToFloat(GuestRational{numerator, denominator});
    if (!magnitude) return std::nullopt;
    return real->negative ? -*magnitude : *magnitude;
}

}  // namespace vesko::value
