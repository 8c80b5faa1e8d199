// Division, gcd and rational order on operands built to sit where the fast paths could diverge:
// odd and even limb counts (wide limbs pair them), divisors of one and two wide limbs, leading
// limbs that force the quotient estimate's corrections, and cross products too close for the
// leading-limb estimate.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <string>
#include <vector>

#include "guest_int_oracle.hpp"
#include "value/guest_rational.hpp"

namespace vesko::value {
namespace {

using testing::fromMpz;
using testing::toMpz;

// Limb patterns that reach the rare paths: all 9999, a lone high 1 over zeros, alternating
// extremes, and a top limb just under half the wide base after scaling.
std::vector<Magnitude> patterned(std::size_t limbCount) {
    Magnitude nines(limbCount, limbBase - 1);
    Magnitude power(limbCount, 0);
    power.back() = 1;
    Magnitude alternating(limbCount, 0);
    for (std::size_t position = 0; position < limbCount; position += 2) alternating[position] = limbBase - 1;
    alternating.back() = limbBase - 1;
    Magnitude halfway(limbCount, 1);
    halfway.back() = 4999;
    return {nines, power, alternating, halfway};
}

TEST(MagnitudeBoundary, DivisionMatchesGmpAcrossLimbPairings) {
    for (std::size_t dividendLimbs = 1; dividendLimbs <= 11; ++dividendLimbs) {
        for (std::size_t divisorLimbs = 1; divisorLimbs <= dividendLimbs; ++divisorLimbs) {
            for (const Magnitude& dividend : patterned(dividendLimbs)) {
                for (const Magnitude& divisor : patterned(divisorLimbs)) {
                    GuestInt left = guestInt(false, dividend), right = guestInt(true, divisor);
                    mpz_class a = toMpz(left), b = toMpz(right), quotient, remainder;
                    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
                    auto division = guestIntDivide(left, right);
                    ASSERT_TRUE(division);
                    ASSERT_TRUE(guestIntEqual(division->quotient, fromMpz(quotient))) << a << " / " << b;
                    ASSERT_TRUE(guestIntEqual(division->remainder, fromMpz(remainder))) << a << " % " << b;
                    mpz_class divisorGcd;
                    mpz_gcd(divisorGcd.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
                    auto common = guestIntGcd(left, right);
                    ASSERT_TRUE(common);
                    ASSERT_TRUE(guestIntEqual(*common, fromMpz(divisorGcd))) << "gcd " << a << ", " << b;
                }
            }
        }
    }
}

TEST(MagnitudeBoundary, GcdOfLargeNumbersWithALargeCommonFactor) {
    mpz_class factor("123456789012345678901234567890123456789012345678901234567890123456789");
    for (int power = 1; power <= 12; ++power) {
        mpz_class a = factor * (mpz_class(10) * power + 7), b = factor * power * power;
        for (int step = 0; step < power; ++step) a = a * factor + 1;
        a *= factor;
        mpz_class expected;
        mpz_gcd(expected.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
        auto common = guestIntGcd(fromMpz(a), fromMpz(b));
        ASSERT_TRUE(common);
        ASSERT_EQ(toMpz(*common), expected) << power;
    }
}

// Cross products that agree in far more leading digits than the estimate can see, on either
// side of equality, must still be ordered exactly.
TEST(MagnitudeBoundary, RationalOrderOfNearlyEqualValues) {
    const mpz_class numerator("98765432109876543210987654321098765432109876543210987");
    const mpz_class denominator("12345678901234567890123456789012345678901234567890123");
    for (int sign : {1, -1}) {
        for (mpz_class scale : {mpz_class(1), mpz_class("1000000000000"), mpz_class("10000000000000000000000000000")}) {
            for (int nudge : {-1, 0, 1}) {
                mpq_class a(sign * numerator, denominator), b(sign * (numerator * scale + nudge), denominator * scale);
                a.canonicalize();
                b.canonicalize();
                GuestRational left{fromMpz(a.get_num()), fromMpz(a.get_den())};
                GuestRational right{fromMpz(b.get_num()), fromMpz(b.get_den())};
                int expected = cmp(a, b) < 0 ? -1 : (cmp(a, b) > 0 ? 1 : 0);
                EXPECT_EQ(rationalCompare(left, right), expected) << sign << " " << scale << " " << nudge;
                EXPECT_EQ(rationalCompare(right, left), -expected) << sign << " " << scale << " " << nudge;
            }
        }
    }
}

}  // namespace
}  // namespace vesko::value
