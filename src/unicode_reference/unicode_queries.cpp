/*
 * Checks the generated property run lists and case mapping tables, then answers each query by
 * handing one table, or one key and value pair, to the bisection lookups. The checks confirm the
 * shapes those lookups assume: ascending, non-touching runs, strictly ascending keys, and key and
 * value lists of equal length.
 */
#include "unicode_reference/unicode_queries.hpp"

#include <algorithm>

#include "result.hpp"
#include "unicode_reference/table_lookups.hpp"
#include "unicode_reference/unicode_tables.hpp"

namespace vesko::unicode {

namespace {

// A run list needs an even length, each start no greater than its end, and a gap of at least one
// code between runs: runs (1,3) and (4,5) touch and fail because 3 + 1 >= 4.
bool isRangeList(std::span<const std::int32_t> values) {
    if (values.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < values.size(); i += 2) {
        if (values[i] > values[i + 1]) return false;
        if (i + 2 < values.size() && values[i + 1] + 1 >= values[i + 2]) return false;
    }
    return true;
}

template <class Value>
bool isMappingTable(std::span<const std::int32_t> codes, std::span<const Value> values) {
    // Keys must strictly ascend: std::greater_equal finds any neighbouring pair that does not
    // increase, duplicates included.
    return codes.size() == values.size() &&
           std::adjacent_find(codes.begin(), codes.end(), std::greater_equal<>()) == codes.end();
}

}  // namespace

void initializeUnicodeReferenceModule() {
    const bool wellFormed = isRangeList(alphabeticRanges) && isRangeList(whiteSpaceRanges) &&
                            isRangeList(uppercaseRanges) && isRangeList(lowercaseRanges) &&
                            isMappingTable(simpleUpperCodes, simpleUpperValues) &&
                            isMappingTable(simpleLowerCodes, simpleLowerValues) &&
                            isMappingTable(fullUpperCodes, fullUpperTexts) &&
                            isMappingTable(fullLowerCodes, fullLowerTexts);
    // Any malformed table stops here with a fault instead of letting a bisection return wrong
    // answers later.
    if (!wellFormed) raiseFault("`let` pattern did not match the value (§4)");
}

bool unicodeAlphabetic(std::int64_t code) { return inRanges(code, alphabeticRanges); }
bool unicodeWhitespace(std::int64_t code) { return inRanges(code, whiteSpaceRanges); }
bool unicodeUppercase(std::int64_t code) { return inRanges(code, uppercaseRanges); }
bool unicodeLowercase(std::int64_t code) { return inRanges(code, lowercaseRanges); }
bool unicodeAsciiDigit(std::int64_t code) { return code >= 48 && code <= 57; }

std::int64_t unicodeSimpleUpper(std::int64_t code) {
    return mappedScalar(code, simpleUpperCodes, simpleUpperValues);
}
std::int64_t unicodeSimpleLower(std::int64_t code) {
    return mappedScalar(code, simpleLowerCodes, simpleLowerValues);
}
std::string unicodeFullUpper(std::int64_t code) { return mappedText(code, fullUpperCodes, fullUpperTexts); }
std::string unicodeFullLower(std::int64_t code) { return mappedText(code, fullLowerCodes, fullLowerTexts); }

}  // namespace vesko::unicode
