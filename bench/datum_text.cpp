// Reading and writing canonical datum text of about 1 MB: a long list of mixed atoms, a deep nest
// and a long string. Bytes processed are the text's length, so the rate reads as MB/s; the size
// sweep shows reading stays linear in the length.
#include <benchmark/benchmark.h>

#include <string>

#include "value/datum_reader.hpp"
#include "value/datum_writer.hpp"

namespace {

using namespace vesko::value;

// A list of about `bytes` bytes cycling through integers, reals, rationals, symbols, strings,
// characters, booleans, bytevectors and small vectors (well under the node limit).
std::string mixedAtoms(std::size_t bytes) {
    static const char* const atoms[] = {
        "123456789012345678901234567890", "-0.30000000000000004", "355/113", "call-with-current-continuation",
        "\"a string with \\\"escapes\\\" and \xCE\xBB\"", "#\\space", "#t", "#u8(0 1 2 255 128 64)",
        "#(1 2.5 sym)", "-42", "1152921504606847000.0", "#\\x7f",
    };
    std::string text = "(";
    for (std::size_t index = 0; text.size() < bytes; ++index) {
        if (index > 0) text += ' ';
        text += atoms[index % std::size(atoms)];
    }
    return text + ")";
}

// Lists nested 1000 deep, each level holding a string before the next level, repeated side by side
// until the text reaches about `bytes` bytes (the fat levels keep it under the node limit).
std::string deepNest(std::size_t bytes) {
    std::string nest;
    for (int level = 0; level < 1000; ++level) nest += "(\"forty bytes of text at every level\" ";
    nest += "x";
    nest += std::string(1000, ')');
    std::string text = "#(";
    while (text.size() < bytes) {
        if (text.size() > 2) text += ' ';
        text += nest;
    }
    return text + ")";
}

std::string longInteger(std::size_t bytes) {
    std::string text = "-";
    while (text.size() < bytes) text += "9876543210";
    return text;
}

std::string longString(std::size_t bytes) {
    std::string text = "\"";
    while (text.size() < bytes) text += "plain text, \\n an escape, \xE2\x82\xAC and \\\"quotes\\\" ";
    return text + "\"";
}

void readText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto value = parseCanonicalDatum(text);
        if (!value) state.SkipWithError(value.error().c_str());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void renderText(benchmark::State& state, const std::string& text) {
    const auto value = parseCanonicalDatum(text);
    if (!value) {
        state.SkipWithError(value.error().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(renderValue(*value));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

constexpr std::size_t megabyte = 1 << 20;

void BM_ReadMixedAtoms(benchmark::State& state) { readText(state, mixedAtoms(static_cast<std::size_t>(state.range(0)))); }
void BM_ReadDeepNest(benchmark::State& state) { readText(state, deepNest(megabyte)); }
void BM_ReadLongString(benchmark::State& state) { readText(state, longString(static_cast<std::size_t>(state.range(0)))); }
void BM_ReadLongInteger(benchmark::State& state) { readText(state, longInteger(static_cast<std::size_t>(state.range(0)))); }
void BM_RenderMixedAtoms(benchmark::State& state) { renderText(state, mixedAtoms(megabyte)); }
void BM_RenderDeepNest(benchmark::State& state) { renderText(state, deepNest(megabyte)); }
void BM_RenderLongString(benchmark::State& state) { renderText(state, longString(megabyte)); }

BENCHMARK(BM_ReadMixedAtoms)->Arg(megabyte / 4)->Arg(megabyte / 2)->Arg(megabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDeepNest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLongString)->Arg(megabyte)->Arg(4 * megabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLongInteger)->Arg(megabyte / 4)->Arg(megabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMixedAtoms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderDeepNest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLongString)->Unit(benchmark::kMillisecond);

}  // namespace
