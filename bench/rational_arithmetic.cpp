// Exact rational add, multiply and compare on operands with 50-digit numerators and denominators,
// beside GMP's mpq_class on the same operands as the reference.
#include <benchmark/benchmark.h>

#include <gmpxx.h>

#include <random>
#include <string>
#include <vector>

#include "value/canonical_number_text.hpp"
#include "value/guest_rational.hpp"

namespace {

using namespace vesko::value;

// Operations pair neighbours in a ring of this many operands: operand i with operand i + 1, and
// the last with the first.
constexpr std::size_t sampleCount = 256;

// The first digit is non-zero, so the text has exactly `count` digits with no leading zero.
std::string randomDigits(std::mt19937_64& engine, int count) {
    std::string digits(1, static_cast<char>('1' + engine() % 9));
    while (static_cast<int>(digits.size()) < count) digits.push_back(static_cast<char>('0' + engine() % 10));
    return digits;
}

struct Operands {
    std::vector<GuestRational> ours;
    std::vector<mpq_class> reference;
};

// Built once on first use and shared by every benchmark. The guest and GMP operands therefore come
// from the same seed-11 draws in the same order.
const Operands& operands() {
    static const Operands made = [] {
        Operands result;
        std::mt19937_64 engine(11);
        while (result.ours.size() < sampleCount) {
            // The numerator is negative about half the time, while the denominator is always
            // positive.
            std::string numerator = (engine() % 2 == 0 ? "-" : "") + randomDigits(engine, 50);
            std::string denominator = randomDigits(engine, 50);
            // Both sides are reduced before use: normalizeRational for the guest values and
            // canonicalize for mpq, whose arithmetic expects canonical operands.
            auto reduced = normalizeRational(*parseGuestInt(numerator), *parseGuestInt(denominator));
            result.ours.push_back(*reduced);
            mpq_class q{mpz_class(numerator), mpz_class(denominator)};
            q.canonicalize();
            result.reference.push_back(q);
        }
        return result;
    }();
    return made;
}

template <class Operation>
void runOurs(benchmark::State& state, Operation operation) {
    const auto& values = operands().ours;
    std::size_t index = 0;
    for (auto _ : state) {
        // The pair wraps around: at index 255 the operation uses operands 255 and 0.
        benchmark::DoNotOptimize(operation(values[index % sampleCount], values[(index + 1) % sampleCount]));
        ++index;
    }
}

template <class Operation>
void runReference(benchmark::State& state, Operation operation) {
    const auto& values = operands().reference;
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(operation(values[index % sampleCount], values[(index + 1) % sampleCount]));
        ++index;
    }
}

void RationalAdd(benchmark::State& state) { runOurs(state, rationalAdd); }
void RationalMultiply(benchmark::State& state) { runOurs(state, rationalMultiply); }
void RationalCompare(benchmark::State& state) { runOurs(state, rationalCompare); }
void ReferenceMpqAdd(benchmark::State& state) {
    // Wrapping the sum in mpq_class forces the expression template to be evaluated inside the
    // timed loop. Returning a + b alone would yield an unevaluated expression.
    runReference(state, [](const mpq_class& a, const mpq_class& b) { return mpq_class(a + b); });
}
void ReferenceMpqMultiply(benchmark::State& state) {
    runReference(state, [](const mpq_class& a, const mpq_class& b) { return mpq_class(a * b); });
}
void ReferenceMpqCompare(benchmark::State& state) {
    // cmp returns an int sign, matching what rationalCompare is timed on.
    runReference(state, [](const mpq_class& a, const mpq_class& b) { return cmp(a, b); });
}

// Each guest benchmark is registered directly before its GMP counterpart, so each pair appears
// together in the output.
BENCHMARK(RationalAdd);
BENCHMARK(ReferenceMpqAdd);
BENCHMARK(RationalMultiply);
BENCHMARK(ReferenceMpqMultiply);
BENCHMARK(RationalCompare);
BENCHMARK(ReferenceMpqCompare);

}  // namespace
