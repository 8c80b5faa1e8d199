// What `inspect` spends on a large valid artifact: the whole reading pipeline (decode, constant
// check, hash, verification, canonical re-encoding and comparison) with the summary, beside its
// parts, the artifact hash and the canonical writer, on the same bytes. Bytes per second are of
// the artifact; the hashing share is BM_ArtifactHash's time over BM_InspectLargeArtifact's.
#include <benchmark/benchmark.h>

#include <string>

#include "bytecode/artifact_hash.hpp"
#include "bytecode/artifact_summary.hpp"
#include "bytecode/canonical_writer.hpp"
#include "bytecode/module_setup.hpp"
#include "bytecode/reading_pipeline.hpp"
#include "support/artifact_builder.hpp"

namespace {

using namespace vesko::test;

constexpr std::uint32_t LABELLED_BINDINGS = 30000;
constexpr std::uint32_t CONSTANTS = 49000;  // two instructions each: near the 100000 limit in all
constexpr std::uint32_t CONSTANTS_PER_ROOT = 1000;

std::string padded(std::string text, std::size_t width) {
    text.resize(width, '.');
    return text;
}

// 30000 user-labelled bindings in one scope (a string table of about 2.4 MB) and 49000 string
// constants of `constantWidth` bytes (at 300 bytes a constant table of about 15 MB), each constant
// loaded and discarded once, so every table is minimal and the blocks hold 98004 instructions.
std::vector<std::uint8_t> largeArtifact(std::size_t constantWidth) {
    ArtifactBuilder artifact;
    std::vector<std::uint32_t> bindings;
    for (std::uint32_t i = 0; i < LABELLED_BINDINGS; ++i) {
        bindings.push_back(artifact.userBinding(padded("binding-" + std::to_string(100000 + i) + "-", 80)));
    }
    const std::uint32_t scope = artifact.scope(bindings);
    artifact.root({enterRecursiveScope(scope), leaveScope(), constant("0"), ret()});
    for (std::uint32_t first = 0; first < CONSTANTS; first += CONSTANTS_PER_ROOT) {
        Code code;
        for (std::uint32_t i = first; i < first + CONSTANTS_PER_ROOT; ++i) {
            code.push_back(constant("\"" + padded("c" + std::to_string(100000 + i), constantWidth - 2) + "\"")
                               .at(i + 1, 1));
            code.push_back(discard().at(i + 1, 1));
        }
        code.back() = ret().at(first + CONSTANTS_PER_ROOT, 1);  // the last constant is the root's value
        artifact.root(std::move(code));
    }
    return artifact.bytes();
}

const std::vector<std::uint8_t>& artifactBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        vesko::bytecode::initializeBytecodeModule();
        return largeArtifact(300);
    }();
    return bytes;
}

// The same tables with constants of 9 bytes: the share of the pipeline that is not the datum
// reader's check of the constant texts.
const std::vector<std::uint8_t>& shortConstantArtifactBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        vesko::bytecode::initializeBytecodeModule();
        return largeArtifact(9);
    }();
    return bytes;
}

void inspectAndSummarize(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    for (auto _ : state) {
        auto read = vesko::bytecode::readAndVerifyBytecode(bytes);
        if (!read) {
            state.SkipWithError(read.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(vesko::bytecode::summarize(*read));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["artifact_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_InspectLargeArtifact(benchmark::State& state) { inspectAndSummarize(state, artifactBytes()); }
BENCHMARK(BM_InspectLargeArtifact)->Unit(benchmark::kMillisecond);

void BM_InspectShortConstants(benchmark::State& state) { inspectAndSummarize(state, shortConstantArtifactBytes()); }
BENCHMARK(BM_InspectShortConstants)->Unit(benchmark::kMillisecond);

void BM_ArtifactHash(benchmark::State& state) {
    const auto& bytes = artifactBytes();
    for (auto _ : state) benchmark::DoNotOptimize(vesko::bytecode::bytecodeHash(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ArtifactHash)->Unit(benchmark::kMillisecond);

void BM_CanonicalWriter(benchmark::State& state) {
    const auto& bytes = artifactBytes();
    auto read = vesko::bytecode::readAndVerifyBytecode(bytes);
    if (!read) {
        state.SkipWithError(read.error().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(vesko::bytecode::canonicalBytecode(*read, bytes.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CanonicalWriter)->Unit(benchmark::kMillisecond);

}  // namespace
