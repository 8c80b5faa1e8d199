// The Unicode 17.0.0 data behind the character queries: four property run lists and four case
// mapping tables, generated into unicode_tables.cpp.
//
// A run list holds inclusive runs (start, end) as consecutive pairs, ascending, maximal and never
// touching. A mapping table is a strictly ascending key list and a value list of equal length whose
// element i maps key i; no key maps to itself.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vesko::unicode {

extern const std::span<const std::int32_t> alphabeticRanges;
extern const std::span<const std::int32_t> whiteSpaceRanges;
extern const std::span<const std::int32_t> uppercaseRanges;
extern const std::span<const std::int32_t> lowercaseRanges;

extern const std::span<const std::int32_t> simpleUpperCodes;
extern const std::span<const std::int32_t> simpleUpperValues;
extern const std::span<const std::int32_t> simpleLowerCodes;
extern const std::span<const std::int32_t> simpleLowerValues;

// Full mappings: UTF-8 texts of one to three scalar values.
extern const std::span<const std::int32_t> fullUpperCodes;
extern const std::span<const std::string_view> fullUpperTexts;
extern const std::span<const std::int32_t> fullLowerCodes;
extern const std::span<const std::string_view> fullLowerTexts;

}  // namespace vesko::unicode
