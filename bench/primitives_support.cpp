// Primitive support on large data: equal? and the proper-list walk over long lists, radix text
// both ways on big integers, and full lowercasing of a long text.
#include <benchmark/benchmark.h>

#include <string>

#include "primitives/case_mapping.hpp"
#include "primitives/equivalence.hpp"
#include "primitives/fresh_objects.hpp"
#include "primitives/integer_power.hpp"
#include "primitives/list_walks.hpp"
#include "primitives/radix_text.hpp"

namespace {

using vesko::value::Value;

// Builds the list by pairing onto the front, so the last pair made is the head. Every element is
// the character x, and each pair is made through the shared identity counter.
Value longList(std::int64_t length, vesko::value::IdentityCounter& identities) {
    Value list = vesko::value::nilValue();
    for (std::int64_t index = 0; index < length; ++index) {
        list = vesko::primitives::freshPair(vesko::value::charValue('x'), list, identities);
    }
    return list;
}

void equalOfTwoLongLists(benchmark::State& state) {
    vesko::value::IdentityCounter identities;
    Value left = longList(state.range(0), identities);
    // Built separately from the left list, so the two lists are distinct pairs with the same
    // contents.
    Value right = longList(state.range(0), identities);
    for (auto _ : state) {
        // A new visited set each iteration, so no record from one comparison carries into the
        // next.
        vesko::primitives::VisitedPairs seen;
        benchmark::DoNotOptimize(vesko::primitives::equalValue(left, right, seen));
    }
    // Items are list elements, so the rate reads as pairs compared per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(equalOfTwoLongLists)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void properListOfLongList(benchmark::State& state) {
    vesko::value::IdentityCounter identities;
    Value list = longList(state.range(0), identities);
    for (auto _ : state) benchmark::DoNotOptimize(vesko::primitives::properList(list));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(properListOfLongList)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// 16^n: n + 1 hexadecimal digits.
vesko::value::GuestInt powerOfSixteen(std::int64_t exponent) {
    return vesko::primitives::integerPower(vesko::value::guestIntFromInt(16), exponent);
}

void intToRadixSixteen(benchmark::State& state) {
    // The argument is the exponent: 1000 gives a number of 1001 hexadecimal digits, a one followed
    // by zeros.
    vesko::value::GuestInt number = powerOfSixteen(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(vesko::primitives::intToRadix(number, 16));
}
BENCHMARK(intToRadixSixteen)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void intFromRadixSixteen(benchmark::State& state) {
    // A run of f digits, so 1000000 parses to 16^1000000 - 1.
    std::string text(static_cast<std::size_t>(state.range(0)), 'f');
    for (auto _ : state) benchmark::DoNotOptimize(vesko::primitives::intFromRadix(text, 16));
}
BENCHMARK(intFromRadixSixteen)->Arg(1000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void lowercaseLongText(benchmark::State& state) {
    std::string text;
    // Each repeat is 11 bytes: six ASCII bytes, four escaped bytes and a space. So 100000 repeats
    // give 1,100,000 bytes.
    for (std::int64_t index = 0; index < state.range(0); ++index) text += "Hello \xCE\x91\xCE\xA3 ";
    for (auto _ : state) benchmark::DoNotOptimize(vesko::primitives::fullCase(text, false));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(lowercaseLongText)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
