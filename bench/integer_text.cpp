// Canonical integer text of 10,000 and 1,000,000 digits read and written: the time should grow
// linearly with the digit count. GMP's decimal conversions run beside as the reference.
#include <benchmark/benchmark.h>

#include <gmpxx.h>

#include <random>
#include <string>

#include "value/canonical_number_text.hpp"

namespace {

using namespace vesko::value;

// Seed 13 is fixed, so reading and writing at one size use the same number. After the minus sign
// and a non-zero first digit, digits are added until the length exceeds `digits`. This leaves
// exactly `digits` digits: 10000 gives a string of 10001 characters.
std::string randomInteger(std::int64_t digits) {
    std::mt19937_64 engine(13);
    std::string text = "-";
    text.push_back(static_cast<char>('1' + engine() % 9));
    while (static_cast<std::int64_t>(text.size()) <= digits) text.push_back(static_cast<char>('0' + engine() % 10));
    return text;
}

void ReadIntegerText(benchmark::State& state) {
    const std::string text = randomInteger(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(parseGuestInt(text));
    // Bytes processed count the digits only, without the sign, so the rate reads as digits per
    // second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ReadIntegerText)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void WriteIntegerText(benchmark::State& state) {
    auto read = parseGuestInt(randomInteger(state.range(0)));
    // Parsed once outside the loop, so only rendering is timed.
    const GuestInt value = std::move(read).value();
    for (auto _ : state) benchmark::DoNotOptimize(renderGuestInt(value));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(WriteIntegerText)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void ReferenceMpzRead(benchmark::State& state) {
    const std::string text = randomInteger(state.range(0));
    // A fresh mpz_class is built from the text in each iteration, which is GMP's decimal reading.
    for (auto _ : state) benchmark::DoNotOptimize(mpz_class(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ReferenceMpzRead)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void ReferenceMpzWrite(benchmark::State& state) {
    const mpz_class value(randomInteger(state.range(0)));
    // get_str with no base writes decimal, the same output form as renderGuestInt is timed on.
    for (auto _ : state) benchmark::DoNotOptimize(value.get_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ReferenceMpzWrite)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
