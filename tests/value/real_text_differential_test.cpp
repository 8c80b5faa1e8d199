// The canonical real text against std::to_chars's shortest digits and through round trips, and the
// decimal reading of reals against glibc's correctly rounded strtod.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

#include "binary64_oracle.hpp"
#include "value/canonical_number_text.hpp"

namespace vesko::value {
namespace {

using testing::exactValue;
using testing::randomFiniteDouble;

// Significant digits (no leading or trailing zeros) and the decimal exponent of the first digit.
struct Spelling {
    // The significant digits, without any leading or trailing zeros.
    std::string digits;
    // The power of ten of the first significant digit.
    long exponent;
    bool operator==(const Spelling&) const = default;
};

// Drops the sign, records where the point falls among the digits, and trims zeros. For "0.05": all
// is "005", point is 1 and first is 2, giving digits "5" and exponent 1-2-1 = -2. For "120.5" it
// gives "1205" with exponent 2. Any 'e' would be kept as a digit, so scientific text never
// matches.
Spelling spellingOfPositional(const std::string& text) {
    std::string all;
    long point = -1;
    for (char scalar : text) {
        if (scalar == '-') continue;
        if (scalar == '.') {
            point = static_cast<long>(all.size());
            continue;
        }
        all.push_back(scalar);
    }
    // Text without a point is integral, so the point sits after the last digit.
    if (point < 0) point = static_cast<long>(all.size());
    std::size_t first = all.find_first_not_of('0');
    std::size_t last = all.find_last_not_of('0');
    return {all.substr(first, last - first + 1), point - static_cast<long>(first) - 1};
}

// Without a precision, to_chars in scientific form writes the shortest digits that round-trip. For
// example, "1.205e+02" gives digits "1205" and exponent 2. The sign is dropped and checked
// separately.
Spelling spellingOfScientific(double value) {
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string text(buffer, written.ptr);
    std::size_t e = text.find('e');
    std::string digits;
    for (char scalar : text.substr(0, e)) {
        if (scalar != '.') digits.push_back(scalar);
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, std::stol(text.substr(e + 1))};
}

// Checks that renderReal writes positional text with exactly the shortest digits. It must also
// show the sign bit, have one point that is not last, and have no trailing zeros apart from a lone
// ".0".
void expectCanonicalText(double value) {
    const std::string text = renderReal(value);
    ASSERT_EQ(spellingOfPositional(text), spellingOfScientific(value)) << text;
    ASSERT_EQ(text.front() == '-', std::signbit(value)) << text;
    ASSERT_EQ(std::count(text.begin(), text.end(), '.'), 1) << text;
    ASSERT_NE(text.back(), '.') << text;
    // No zero after the point except the single one of an integral value.
    ASSERT_TRUE(text.back() != '0' || text.ends_with(".0")) << text;
    // strtod is compared by value, so -0.0 equals 0.0 here. The bit comparison below also checks
    // the sign of zero.
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    auto read = decimalTextToBinary64(text);
    ASSERT_TRUE(read) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(value)) << text;
}

TEST(RealTextDifferential, RandomDoublesAgreeWithToCharsAndRoundTrip) {
    // A fixed seed makes any failing value reproducible.
    std::mt19937_64 engine(51);
    for (int index = 0; index < 200000; ++index) {
        double value = randomFiniteDouble(engine);
        switch (index % 4) {
        case 1:  // integral values around the positional limit 10^15
            // Scales the value into [2^r, 2^(r+1)) for r from 0 to 63, then truncates it to an
            // integer. For example, r=49 lands just below 10^15.
            value = std::trunc(std::ldexp(value, -std::ilogb(value) + static_cast<int>(engine() % 64)));
            break;
        case 2:  // quarter steps near 10^15, where ties between two shortest candidates occur
            // Between 2^49 and 2^50 the spacing of doubles is 0.125, so each 1e15 + k/8 with k up
            // to 4095 is exact.
            value = 1e15 + 0.125 * static_cast<double>(engine() % 4096);
            break;
        case 3:  // short decimals
            // Up to five digits over 10^m, with m from 0 to 29.
            value = static_cast<double>(engine() % 100000) / std::pow(10.0, static_cast<double>(engine() % 30));
            break;
        }
        if (!std::isfinite(value)) continue;
        expectCanonicalText(value);
    }
}

TEST(RealTextDifferential, EveryPowerOfTwoAndItsNeighbours) {
    // Covers each power of two from the smallest subnormal 2^-1074 to 2^1023, with both
    // neighbours, all negated. The zero below 2^-1074 is skipped.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)}) {
            if (value != 0.0 && std::isfinite(value)) expectCanonicalText(-value);
        }
    }
}

// When strtod overflows to infinity, decimalTextToBinary64 must fail. Otherwise the bits must
// match, including the sign of an underflowed zero.
void expectSameAsStrtod(const std::string& text) {
    const double expected = std::strtod(text.c_str(), nullptr);
    auto read = decimalTextToBinary64(text);
    if (std::isinf(expected)) {
        ASSERT_FALSE(read) << text;
        return;
    }
    ASSERT_TRUE(read) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected)) << text;
}

TEST(DecimalReadingDifferential, RandomDecimalTextsMatchStrtod) {
    std::mt19937_64 engine(52);
    for (int index = 0; index < 100000; ++index) {
        std::string text = engine() % 2 == 0 ? "-" : "";
        // Texts have 1 to 25 integer digits, 0 to 24 fraction digits and an optional exponent from
        // -350 to 349. This reaches overflow, underflow and leading zeros.
        const int integerDigits = 1 + static_cast<int>(engine() % 25);
        const int fractionDigits = static_cast<int>(engine() % 25);
        for (int digit = 0; digit < integerDigits; ++digit) text.push_back(static_cast<char>('0' + engine() % 10));
        if (fractionDigits > 0) text.push_back('.');
        for (int digit = 0; digit < fractionDigits; ++digit) text.push_back(static_cast<char>('0' + engine() % 10));
        if (engine() % 2 == 0) text += "e" + std::to_string(static_cast<int>(engine() % 700) - 350);
        expectSameAsStrtod(text);
    }
}

// The exact decimal expansion of a dyadic rational p/2^k.
std::string exactDecimal(const mpq_class& value) {
    // The denominator is 2^k, where k is its lowest set bit, and p/2^k = p*5^k/10^k. For 3/8:
    // 3*125 = 375 is padded to "0375", giving "0.375". The value must be non-negative.
    mpz_class denominator = value.get_den();
    unsigned long k = mpz_scan1(denominator.get_mpz_t(), 0);
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, k);
    std::string digits = mpz_class(value.get_num() * five).get_str();
    if (k == 0) return digits;
    // Pads with zeros so that at least one digit stays before the point.
    if (digits.size() <= k) digits.insert(0, k - digits.size() + 1, '0');
    digits.insert(digits.size() - k, ".");
    return digits;
}

TEST(DecimalReadingDifferential, ExactMidpointsAndLongTextsMatchStrtod) {
    std::mt19937_64 engine(53);
    for (int index = 0; index < 20000; ++index) {
        double value = std::fabs(randomFiniteDouble(engine));
        // Half of the values are scaled down by up to 2^1099, into the subnormal range and below
        // it.
        if (index % 2 == 0) value = std::ldexp(value, -static_cast<int>(engine() % 1100));
        const double next = std::nextafter(value, std::numeric_limits<double>::infinity());
        // The largest double has no finite upward neighbour.
        if (!std::isfinite(next)) continue;
        // The exact midpoint is a tie that must round to even. Adding digits pushes it just above
        // the midpoint. Dropping the final nonzero digit puts it just below.
        const std::string midpoint = exactDecimal((exactValue(value) + exactValue(next)) / 2);
        expectSameAsStrtod(midpoint);
        expectSameAsStrtod(midpoint + "000000001");
        std::string shorter = midpoint.substr(0, midpoint.size() - 1);
        if (shorter.ends_with('.')) shorter.pop_back();
        expectSameAsStrtod(shorter);
    }
}

}  // namespace
}  // namespace vesko::value
