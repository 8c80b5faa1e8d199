// Conversions between exact numbers, binary64 and text, each beside the C++ library's own
// conversion as the reference: rational→binary64 and decimal text→binary64 against strtod,
// binary64→canonical text against std::to_chars.
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "value/binary64_exact.hpp"
#include "value/binary64_rounding.hpp"
#include "value/canonical_number_text.hpp"

namespace {

using namespace vesko::value;

// Each benchmark cycles through this many prepared samples by index modulo the count. This varies
// the inputs without generating them inside the timed loop.
constexpr std::size_t sampleCount = 4096;

// Random finite doubles over every exponent (uniform bit patterns), or within [1e-5, 1e15).
std::vector<double> randomDoubles(bool moderate) {
    std::mt19937_64 engine(7);
    std::vector<double> values;
    while (values.size() < sampleCount) {
        // Any 64-bit pattern is reinterpreted as a double, so all exponents and both signs occur.
        // Infinities and NaNs are dropped by the finiteness check.
        double value = std::bit_cast<double>(engine());
        // In moderate mode the first pattern is discarded. The value becomes a significand of at
        // least 1 scaled by two to an exponent from -16 to 49, so every moderate value is
        // positive.
        if (moderate) value = std::ldexp(1.0 + static_cast<double>(engine() >> 12) / 4503599627370496.0,
                                         static_cast<int>(engine() % 66) - 16);
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

// The texts come from the project's own renderReal, so both text parsers below read its canonical
// output.
std::vector<std::string> shortestTexts(const std::vector<double>& values) {
    std::vector<std::string> texts;
    for (double value : values) texts.push_back(renderReal(value));
    return texts;
}

void RationalToBinary64(benchmark::State& state) {
    std::vector<GuestRational> rationals;
    // Each double is turned into its exact rational during setup, so the timed call converts
    // values that are exactly representable.
    for (double value : randomDoubles(state.range(0) == 1)) rationals.push_back(*realToRational(value));
    std::size_t index = 0;
    for (auto _ : state) benchmark::DoNotOptimize(exactRationalToFloat(rationals[index++ % sampleCount]));
}
// Argument 0 draws from every exponent, and argument 1 draws from the moderate range.
BENCHMARK(RationalToBinary64)->Arg(0)->Arg(1)->ArgName("moderate");

void DecimalTextToBinary64(benchmark::State& state) {
    auto texts = shortestTexts(randomDoubles(state.range(0) == 1));
    std::size_t index = 0;
    for (auto _ : state) benchmark::DoNotOptimize(decimalTextToBinary64(texts[index++ % sampleCount]));
}
BENCHMARK(DecimalTextToBinary64)->Arg(0)->Arg(1)->ArgName("moderate");

void ReferenceStrtod(benchmark::State& state) {
    auto texts = shortestTexts(randomDoubles(state.range(0) == 1));
    std::size_t index = 0;
    // strtod runs on the same rendered texts as decimalTextToBinary64, without asking for the end
    // pointer.
    for (auto _ : state) benchmark::DoNotOptimize(std::strtod(texts[index++ % sampleCount].c_str(), nullptr));
}
BENCHMARK(ReferenceStrtod)->Arg(0)->Arg(1)->ArgName("moderate");

void Binary64ToText(benchmark::State& state) {
    auto values = randomDoubles(state.range(0) == 1);
    std::size_t index = 0;
    for (auto _ : state) benchmark::DoNotOptimize(renderReal(values[index++ % sampleCount]));
}
BENCHMARK(Binary64ToText)->Arg(0)->Arg(1)->ArgName("moderate");

// Shortest scientific digits into a std::string, the same work minus the positional layout.
void ReferenceToChars(benchmark::State& state) {
    auto values = randomDoubles(state.range(0) == 1);
    std::size_t index = 0;
    for (auto _ : state) {
        char buffer[32];
        // to_chars with no format gives the shortest round-tripping text. The pointer it returns
        // marks the end of that text.
        auto written = std::to_chars(buffer, buffer + sizeof buffer, values[index++ % sampleCount]);
        benchmark::DoNotOptimize(std::string(buffer, written.ptr));
    }
}
BENCHMARK(ReferenceToChars)->Arg(0)->Arg(1)->ArgName("moderate");

void Binary64ExactValue(benchmark::State& state) {
    auto values = randomDoubles(state.range(0) == 1);
    std::size_t index = 0;
    // Times realToRational alone, the step that RationalToBinary64 performs in setup.
    for (auto _ : state) benchmark::DoNotOptimize(realToRational(values[index++ % sampleCount]));
}
BENCHMARK(Binary64ExactValue)->Arg(0)->Arg(1)->ArgName("moderate");

}  // namespace
