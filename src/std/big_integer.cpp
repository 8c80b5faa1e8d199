/*
 * Converts between 64-bit integers, texts and GMP integers, and divides them with truncation
 * toward zero. Parsing does its own trimming, sign handling and digit check before handing the
 * digits to GMP, so GMP's own text rules never decide what is accepted. A radix outside 2..36 is
 * refused by parse but is a fault in toString, while division by zero is a failure text.
 */
#include "std/big_integer.hpp"

#include "std/white_space.hpp"

namespace vesko::lib::bigint {
namespace {

constexpr std::int64_t minRadix = 2;
constexpr std::int64_t maxRadix = 36;

bool radixSupported(std::int64_t radix) { return radix >= minRadix && radix <= maxRadix; }

// Value of an ASCII digit or letter (either case), or maxRadix for any other byte.
std::int64_t digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Returning maxRadix makes any other byte fail the test digitValue(c) >= radix for every
    // supported radix, since the largest is 36.
    return maxRadix;
}

}  // namespace

BigInt fromInt(std::int64_t n) {
    static_assert(sizeof(long) == sizeof(std::int64_t), "GMP's signed long must hold an Int");
    return BigInt(static_cast<long>(n));
}

std::optional<BigInt> parse(std::string_view text, std::int64_t radix) {
    std::string_view rest = trimUnicodeWhiteSpace(text);
    if (!radixSupported(radix) || rest.empty()) return std::nullopt;
    bool negative = rest.front() == '-';
    // Only one sign is removed, so "--5" leaves "-5", whose '-' has no digit value and is refused.
    if (negative || rest.front() == '+') rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    for (char c : rest) {
        if (digitValue(c) >= radix) return std::nullopt;
    }
    // The digits are checked above, so GMP sees only digits of the radix (it would otherwise
    // skip white space inside the text).
    BigInt value;
    // The text passed excludes the sign, which is applied afterwards; mpz_set_str needs a
    // terminated string, hence the copy of the view.
    if (mpz_set_str(value.get_mpz_t(), std::string(rest).c_str(), static_cast<int>(radix)) != 0) {
        raiseFault("`BigInt.parse` rejected validated digits");
    }
    if (negative) value = -value;
    return value;
}

std::string toString(const BigInt& value, std::int64_t radix) {
    if (!radixSupported(radix)) raiseFault("`BigInt.toString` radix must be between 2 and 36");
    return value.get_str(static_cast<int>(radix));
}

std::optional<std::int64_t> asInt(const BigInt& value) {
    // mpz_fits_slong_p tests against long, which the static_assert in fromInt requires to be 64
    // bits wide.
    if (!mpz_fits_slong_p(value.get_mpz_t())) return std::nullopt;
    return static_cast<std::int64_t>(value.get_si());
}

Result<BigInt> div(const BigInt& a, const BigInt& b) {
    if (sgn(b) == 0) return fail("BigInt.div: division by zero");
    BigInt quotient;
    // tdiv truncates toward zero: -7 by 2 gives -3 here, and mpz_tdiv_r in modulo gives -1, the
    // remainder keeping the sign of a.
    mpz_tdiv_q(quotient.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return quotient;
}

Result<BigInt> modulo(const BigInt& a, const BigInt& b) {
    if (sgn(b) == 0) return fail("BigInt.mod: division by zero");
    BigInt remainder;
    mpz_tdiv_r(remainder.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return remainder;
}

}  // namespace vesko::lib::bigint
