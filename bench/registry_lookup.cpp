// Registry lookups on the paths the verifier and the machine take: name to id and id to name.
#include <benchmark/benchmark.h>

#include "registry/registry.hpp"

namespace {

void primitiveIdOfEveryName(benchmark::State& state) {
    const std::vector<std::string> names = vesko::registry::primitiveNames();
    for (auto _ : state) {
        for (const std::string& name : names) benchmark::DoNotOptimize(vesko::registry::primitiveId(name));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}
BENCHMARK(primitiveIdOfEveryName);

void primitiveNameAndGuestTestOfEveryId(benchmark::State& state) {
    for (auto _ : state) {
        for (std::int64_t id = 0; id < vesko::registry::primitiveCount; ++id) {
            benchmark::DoNotOptimize(vesko::registry::primitiveName(id));
            benchmark::DoNotOptimize(vesko::registry::primitiveMayCallGuest(id));
        }
    }
    state.SetItemsProcessed(state.iterations() * vesko::registry::primitiveCount);
}
BENCHMARK(primitiveNameAndGuestTestOfEveryId);

}  // namespace
