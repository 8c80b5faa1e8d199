/*
 * Checks integerPower on a table of edge cases and on random bases, comparing each result as
 * decimal text with GMP's mpz_pow_ui.
 */
#include "primitives/integer_power.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "test_values.hpp"
#include "value/canonical_number_text.hpp"
#include "value/guest_int_oracle.hpp"

namespace vesko::primitives {
namespace {

using testing::integer;
using value::renderGuestInt;

TEST(IntegerPower, Table) {
    struct Case {
        const char* base;
        std::int64_t exponent;
        const char* expected;
    };
    // A zero exponent gives 1, even for 0 and for a large base. The negative exponent -4 on base 7
    // also gives 1. Bases 1 and -1 take exponents near 2^62, and the odd exponent 2^62 + 1 keeps
    // -1 negative.
    const Case cases[] = {
        {"2", 10, "1024"},
        {"-3", 3, "-27"},
        {"-3", 2, "9"},
        {"0", 0, "1"},
        {"0", 5, "0"},
        {"12345678901234567890", 0, "1"},
        {"7", -4, "1"},
        {"1", std::int64_t{1} << 62, "1"},
        {"-1", (std::int64_t{1} << 62) + 1, "-1"},
        {"10", 20, "100000000000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renderGuestInt(integerPower(integer(c.base), c.exponent)), c.expected) << c.base << "^" << c.exponent;
    }
}

TEST(IntegerPower, MatchesGmp) {
    // Fixed seeds make every round, and so every failure, repeatable.
    value::testing::RandomIntegers randomIntegers(20260115);
    std::mt19937_64 engine(7);
    for (int round = 0; round < 300; ++round) {
        // Every tenth round draws a base with argument 200 and an exponent below 40. Other rounds
        // use argument 30 and exponents below 300, which keeps the results a manageable size.
        value::GuestInt base = randomIntegers.next(round % 10 == 0 ? 200 : 30);
        auto exponent = static_cast<std::int64_t>(engine() % (round % 10 == 0 ? 40 : 300));
        mpz_class expected;
        mpz_pow_ui(expected.get_mpz_t(), value::testing::toMpz(base).get_mpz_t(), static_cast<unsigned long>(exponent));
        EXPECT_EQ(renderGuestInt(integerPower(base, exponent)), expected.get_str()) << renderGuestInt(base) << "^" << exponent;
    }
}

}  // namespace
}  // namespace vesko::primitives
