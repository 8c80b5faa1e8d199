/*
 * Checks exactQuotient, which returns a quotient and a remainder for a named mode. In truncate
 * mode the quotient rounds toward zero and the remainder takes the dividend's sign. In floor mode
 * it rounds toward minus infinity and the remainder takes the divisor's sign. The table covers
 * real operands giving real results, non-integers failing with E312, zero divisors failing with
 * E313, and results with no binary64 value failing with E314. Random integer pairs are compared
 * with GMP's truncating and flooring division.
 */
#include "primitives/integer_quotients.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "test_values.hpp"
#include "value/guest_int_oracle.hpp"

namespace vesko::primitives {
namespace {

using value::Value;

// Joins the quotient and remainder as "q r", or returns the failure text, so one string covers
// both outcomes.
std::string quotient(const Value& left, const Value& right, const char* mode) {
    LeafResult<std::array<Value, 2>> result = exactQuotient("q", left, right, mode);
    return result ? testing::text((*result)[0]) + " " + testing::text((*result)[1]) : testing::failureOf(result);
}

TEST(ExactQuotient, Table) {
    testing::TestValues values;
    struct Case {
        const char* left;
        const char* right;
        const char* mode;
        std::string expected;
    };
    // Worked case: -7 floor 2 is -3.5, which floors to -4, leaving a remainder of -7 - (-8) = 1.
    // The odd integer 9007199254740993 has no binary64 value, so its real quotient comes out as
    // 9007199254740992.0. The mode text trunc gives the truncate answer here.
    const Case cases[] = {
        {"7", "2", "truncate", "3 1"},
        {"-7", "2", "truncate", "-3 -1"},
        {"7", "-2", "truncate", "-3 1"},
        {"-7", "-2", "truncate", "3 -1"},
        {"-7", "2", "floor", "-4 1"},
        {"7", "-2", "floor", "-4 -1"},
        {"-7", "-2", "floor", "3 -1"},
        {"-6", "3", "floor", "-2 0"},
        {"0", "-5", "floor", "0 0"},
        {"-7", "2", "trunc", "-3 -1"},
        {"7", "2.0", "truncate", "3.0 1.0"},
        {"-7.0", "2", "floor", "-4.0 1.0"},
        {"-1.0", "2.0", "truncate", "0.0 -1.0"},
        {"9007199254740993", "1.0", "truncate", "9007199254740992.0 0.0"},
        {"7.5", "0", "truncate", "E312 q: integer required"},
        {"\"a\"", "\"b\"", "truncate", "E312 q: integer required"},
        {"7", "1/2", "truncate", "E312 q: integer required"},
        {"7", "0", "floor", "E313 q: E313 division by zero"},
        {"7", "0.0", "truncate", "E313 q: E313 division by zero"},
        {"7", "-0.0", "truncate", "E313 q: E313 division by zero"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quotient(values.datum(c.left), values.datum(c.right), c.mode), c.expected)
            << c.left << " " << c.mode << " " << c.right;
    }
}

TEST(ExactQuotient, RealResultsBeyondBinary64Fail) {
    testing::TestValues values;
    // The integer 10^400 is far beyond the binary64 range.
    Value huge = value::intValue(value::testing::fromMpz(mpz_class("1" + std::string(400, '0'))));
    EXPECT_EQ(quotient(huge, value::realValue(2.0), "truncate"),
              "E314 E314 exact value is not finitely representable");
    // floor -1.0 by 10^400: quotient -1, remainder 10^400 - 1, which has no binary64.
    EXPECT_EQ(quotient(value::realValue(-1.0), huge, "floor"),
              "E314 E314 exact value is not finitely representable");
    // floor 1e300 by 7 divides the exact integer value of the binary64.
    mpz_class exact(1e300);
    mpz_class remainder;
    // With a positive divisor, the floor remainder is never negative.
    mpz_fdiv_r_ui(remainder.get_mpz_t(), exact.get_mpz_t(), 7);
    LeafResult<std::array<Value, 2>> result = exactQuotient("q", value::realValue(1e300), values.datum("7"), "floor");
    ASSERT_TRUE(result);
    // The real remainder must equal the exact remainder converted to binary64.
    EXPECT_EQ((*result)[1].asReal(), remainder.get_d());
    // The quotient is the binary64 nearest to the exact quotient: no neighbour is closer.
    mpz_class exactQuotient = (exact - remainder) / 7;
    double rounded = (*result)[0].asReal();
    mpz_class distance = abs(mpz_class(rounded) - exactQuotient);
    // The two neighbours are found with nextafter, one toward 2e300 (upward) and one toward zero
    // (downward).
    EXPECT_LE(distance, abs(mpz_class(std::nextafter(rounded, 2e300)) - exactQuotient));
    EXPECT_LE(distance, abs(mpz_class(std::nextafter(rounded, 0.0)) - exactQuotient));
}

TEST(ExactQuotient, MatchesGmpInBothModes) {
    value::testing::RandomIntegers randomIntegers(11);
    for (int round = 0; round < 2000; ++round) {
        value::GuestInt dividend = randomIntegers.next(80);
        // Every third round takes the divisor from the same size as the dividend, so quotients
        // near zero are tested as well as large ones.
        value::GuestInt divisor = randomIntegers.next(round % 3 == 0 ? 80 : 12);
        // A zero divisor is skipped here: it fails with E313, as the table shows, and GMP has no
        // quotient to compare against.
        if (value::guestIntIsZero(divisor)) continue;
        mpz_class n = value::testing::toMpz(dividend);
        mpz_class d = value::testing::toMpz(divisor);
        mpz_class tq, tr, fq, fr;
        mpz_tdiv_qr(tq.get_mpz_t(), tr.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
        mpz_fdiv_qr(fq.get_mpz_t(), fr.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
        Value left = value::intValue(dividend);
        Value right = value::intValue(divisor);
        EXPECT_EQ(quotient(left, right, "truncate"), tq.get_str() + " " + tr.get_str());
        EXPECT_EQ(quotient(left, right, "floor"), fq.get_str() + " " + fr.get_str());
    }
}

}  // namespace
}  // namespace vesko::primitives
