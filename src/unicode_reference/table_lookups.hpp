// Bisection lookups over the run lists and mapping tables; private to the Unicode module.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vesko::unicode {

// Whether a run (start, end) of the list holds code; an odd trailing element belongs to no run.
bool inRanges(std::int64_t code, std::span<const std::int32_t> values);

std::optional<std::size_t> mappedIndex(std::int64_t code, std::span<const std::int32_t> codes);

// The value mapped to code, or code itself.
std::int64_t mappedScalar(std::int64_t code, std::span<const std::int32_t> codes,
                          std::span<const std::int32_t> values);

// The text mapped to code, else the UTF-8 text of code alone, else (no scalar value) the empty text.
std::string mappedText(std::int64_t code, std::span<const std::int32_t> codes,
                       std::span<const std::string_view> values);

}  // namespace vesko::unicode
