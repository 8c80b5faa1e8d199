/*
 * Answers membership and mapping queries by bisection over sorted int32 tables: inRanges walks run
 * lists, and mappedIndex finds a key's position, which then picks the value through a
 * bounds-checked read. mappedScalar and mappedText fall back to the code itself when no key
 * matches.
 */
#include "unicode_reference/table_lookups.hpp"

#include "result.hpp"
#include "std/utf8.hpp"

namespace vesko::unicode {

namespace {

// Surrogates D800..DFFF and anything outside 0..10FFFF are refused, so the appendUtf8 call below
// never reaches its fault.
bool isScalarValue(std::int64_t code) {
    return code >= 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// A value list shorter than its key list is a broken table, never reachable from the module's own.
template <class T>
const T& valueAt(std::span<const T> values, std::size_t position) {
    if (position >= values.size()) {
        raiseFault("index " + std::to_string(position) + " is out of bounds for an array of length " +
                   std::to_string(values.size()));
    }
    return values[position];
}

}  // namespace

bool inRanges(std::int64_t code, std::span<const std::int32_t> values) {
    std::size_t lower = 0;
    // Counts runs, not elements: a list of 5 values gives 2 runs and its last value is never read.
    // Example: runs {65,90,97,122} and code 100 test middle 1, where 97 <= 100 <= 122, so true.
    std::size_t upper = values.size() / 2;
    while (lower < upper) {
        const std::size_t middle = (lower + upper) / 2;
        if (code < values[2 * middle]) {
            upper = middle;
        } else if (code > values[2 * middle + 1]) {
            lower = middle + 1;
        } else {
            return true;
        }
    }
    return false;
}

std::optional<std::size_t> mappedIndex(std::int64_t code, std::span<const std::int32_t> codes) {
    std::size_t lower = 0;
    std::size_t upper = codes.size();
    while (lower < upper) {
        const std::size_t middle = (lower + upper) / 2;
        if (code < codes[middle]) {
            upper = middle;
        } else if (code > codes[middle]) {
            lower = middle + 1;
        } else {
            return middle;
        }
    }
    return std::nullopt;
}

std::int64_t mappedScalar(std::int64_t code, std::span<const std::int32_t> codes,
                          std::span<const std::int32_t> values) {
    const auto position = mappedIndex(code, codes);
    // A code absent from the keys, scalar value or not, comes back unchanged.
    return position ? valueAt(values, *position) : code;
}

std::string mappedText(std::int64_t code, std::span<const std::int32_t> codes,
                       std::span<const std::string_view> values) {
    if (const auto position = mappedIndex(code, codes)) return std::string(valueAt(values, *position));
    std::string text;
    if (isScalarValue(code)) lib::appendUtf8(text, static_cast<char32_t>(code));
    return text;
}

}  // namespace vesko::unicode
