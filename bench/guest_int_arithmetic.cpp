// Multiplication, division and greatest common divisor of guest integers of 100, 1,000 and
// 10,000 digits, each beside the same operation in GMP, so the ratio can be read off one run.
#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <random>
#include <string>

#include "value/guest_int.hpp"

namespace {

using namespace vesko::value;

// Deterministic for a given seed, so the guest and GMP benchmarks of one size see the same
// numbers. The leading digit is then overwritten with one of 1 to 9, so the text really has
// `count` digits. For example, count 100 yields a value from 10^99 to 10^100 - 1.
std::string randomDigits(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    std::string digits(count, '0');
    for (char& digit : digits) digit = static_cast<char>('0' + engine() % 10);
    digits[0] = static_cast<char>('1' + engine() % 9);
    return digits;
}

// Cuts the decimal text into four-digit groups from the right and pushes each group as one limb,
// least significant first. For example, "1234567" gives limbs 4567 then 123.
GuestInt guestFromDigits(const std::string& digits) {
    Magnitude limbs;
    for (std::size_t end = digits.size(); end > 0;) {
        // The final group, taken from the front of the text, may be shorter than four digits.
        std::size_t start = end >= 4 ? end - 4 : 0;
        limbs.push_back(std::stoll(digits.substr(start, end - start)));
        end = start;
    }
    return guestInt(false, limbs);
}

// Operands for one size: two numbers of `digits` digits and a divisor of half as many.
struct Operands {
    std::string left, right, divisor;
    // Seeds are derived from the digit count, so each size has its own fixed operands. The left,
    // right and divisor texts get distinct seeds. For 1000 digits, the divisor has 500 digits.
    explicit Operands(std::size_t digits)
        : left(randomDigits(digits, digits)), right(randomDigits(digits, digits + 1)),
          divisor(randomDigits(digits / 2, digits + 2)) {}
};

void BM_GuestIntMultiply(benchmark::State& state) {
    Operands operands(static_cast<std::size_t>(state.range(0)));
    GuestInt left = guestFromDigits(operands.left), right = guestFromDigits(operands.right);
    for (auto _ : state) benchmark::DoNotOptimize(guestIntMultiply(left, right));
}

void BM_GmpMultiply(benchmark::State& state) {
    Operands operands(static_cast<std::size_t>(state.range(0)));
    mpz_class left(operands.left), right(operands.right), product;
    for (auto _ : state) {
        // GMP writes into a product reused across iterations, so the loop times only the
        // multiplication into existing storage.
        mpz_mul(product.get_mpz_t(), left.get_mpz_t(), right.get_mpz_t());
        benchmark::DoNotOptimize(product.get_mpz_t());
    }
}

void BM_GuestIntDivide(benchmark::State& state) {
    Operands operands(static_cast<std::size_t>(state.range(0)));
    GuestInt left = guestFromDigits(operands.left), divisor = guestFromDigits(operands.divisor);
    for (auto _ : state) benchmark::DoNotOptimize(guestIntDivide(left, divisor));
}

void BM_GmpDivide(benchmark::State& state) {
    Operands operands(static_cast<std::size_t>(state.range(0)));
    mpz_class left(operands.left), divisor(operands.divisor), quotient, remainder;
    for (auto _ : state) {
        // Truncating division yields quotient and remainder in one call. Only the quotient is
        // handed to DoNotOptimize.
        mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), left.get_mpz_t(), divisor.get_mpz_t());
        benchmark::DoNotOptimize(quotient.get_mpz_t());
    }
}

void BM_GuestIntGcd(benchmark::State& state) {
    Operands operands(static_cast<std::size_t>(state.range(0)));
    GuestInt left = guestFromDigits(operands.left), right = guestFromDigits(operands.right);
    for (auto _ : state) benchmark::DoNotOptimize(guestIntGcd(left, right));
}

void BM_GmpGcd(benchmark::State& state) {
    Operands operands(static_cast<std::size_t>(state.range(0)));
    mpz_class left(operands.left), right(operands.right), divisor;
    for (auto _ : state) {
        mpz_gcd(divisor.get_mpz_t(), left.get_mpz_t(), right.get_mpz_t());
        benchmark::DoNotOptimize(divisor.get_mpz_t());
    }
}

void BM_GuestIntAddSmall(benchmark::State& state) {
    // The total grows by 12345 each iteration, so a million iterations reach only 12,345,000,000.
    // That is far below the digit counts above, so this times additions of small values.
    GuestInt total = guestIntZero(), step = guestIntFromInt(12345);
    for (auto _ : state) {
        total = guestIntAdd(total, step);
        benchmark::DoNotOptimize(total);
    }
}

// Appended after each BENCHMARK name, so the six big-number benchmarks run at 100, 1000 and 10000
// digits and report in microseconds. The add benchmark takes no argument.
#define SIZES ->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_GuestIntMultiply) SIZES;
BENCHMARK(BM_GmpMultiply) SIZES;
BENCHMARK(BM_GuestIntDivide) SIZES;
BENCHMARK(BM_GmpDivide) SIZES;
BENCHMARK(BM_GuestIntGcd) SIZES;
BENCHMARK(BM_GmpGcd) SIZES;
BENCHMARK(BM_GuestIntAddSmall);

}  // namespace
