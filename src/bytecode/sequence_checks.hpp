// Small tests on sequences of integers and texts used by decoding, verification and the pipeline.
// None of them fails or composes a failure text; integers compare by value whatever their type.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesko::bytecode {

// Exactly 64 bytes, each one of 0-9 or a-f.
bool lowerHex64(std::string_view text);

// Every text strictly below the next one in unsigned byte order (a proper prefix first).
bool sortedUnique(std::span<const std::string> values);

// Element i equals i for every position.
template <std::ranges::input_range Ints>
bool valuesMatchIndices(const Ints& values) {
    std::int64_t index = 0;
    for (const auto& value : values) {
        if (static_cast<std::int64_t>(value) != index++) return false;
    }
    return true;
}

template <std::ranges::input_range Ints>
bool containsInt(const Ints& values, std::int64_t target) {
    return std::ranges::any_of(values, [target](const auto& value) { return static_cast<std::int64_t>(value) == target; });
}

// Same length and equal elements at every position.
template <std::ranges::sized_range Left, std::ranges::sized_range Right>
bool equalInts(const Left& left, const Right& right) {
    if (std::ranges::size(left) != std::ranges::size(right)) return false;
    return std::ranges::equal(left, right, [](const auto& a, const auto& b) {
        return static_cast<std::int64_t>(a) == static_cast<std::int64_t>(b);
    });
}

template <std::ranges::input_range Ints>
std::vector<std::ranges::range_value_t<Ints>> copyInts(const Ints& values) {
    return {std::ranges::begin(values), std::ranges::end(values)};
}

}  // namespace vesko::bytecode
