// The generated tables: their sizes, ends and the invariants the bisection relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "unicode_reference/unicode_queries.hpp"
#include "unicode_reference/unicode_tables.hpp"

namespace vesko::unicode {
namespace {

// The expected shape of one list: its length in runs of two values, how many runs have start equal
// to end, and the list's first and last values.
struct RangeListShape {
    const char* name;
    std::span<const std::int32_t> values;
    std::size_t runs;
    std::size_t singleRuns;
    std::int32_t first;
    std::int32_t last;
};

// For each list the length must be exactly two values per run, each run must satisfy start <= end
// and avoid 0xD800..0xDFFF, and each run must end at least two codes before the next starts, so
// touching runs would fail here.
TEST(UnicodeTables, RangeListsHaveTheirSizesEndsAndInvariants) {
    const RangeListShape lists[] = {
        {"alphabetic", alphabeticRanges, 761, 125, 0x41, 0x33479},
        {"white space", whiteSpaceRanges, 10, 7, 0x09, 0x3000},
        {"uppercase", uppercaseRanges, 660, 556, 0x41, 0x1F189},
        {"lowercase", lowercaseRanges, 677, 554, 0x61, 0x1E943},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        ASSERT_EQ(list.values.size(), 2 * list.runs);
        EXPECT_EQ(list.values.front(), list.first);
        EXPECT_EQ(list.values.back(), list.last);
        std::size_t singles = 0;
        for (std::size_t i = 0; i < list.values.size(); i += 2) {
            const auto start = list.values[i], end = list.values[i + 1];
            EXPECT_LE(start, end);
            EXPECT_FALSE(start <= 0xDFFF && end >= 0xD800) << "surrogate in run at " << start;
            // The last run has no successor, so the gap check skips it.
            if (i + 2 < list.values.size()) {
                EXPECT_LT(end + 1, list.values[i + 2]) << "runs touch at " << end;
            }
            singles += start == end;
        }
        EXPECT_EQ(singles, list.singleRuns);
    }
}

// The twenty values are ten runs, seven of them single codes, and two wider runs: 9..13 and
// 8192..8202.
TEST(UnicodeTables, WhiteSpaceListIsExactlyTheTwentyIntegers) {
    const std::vector<std::int32_t> expected{9,    13,   32,   32,   133,  133,  160,   160,   5760,  5760,
                                             8192, 8202, 8232, 8233, 8239, 8239, 8287, 8287, 12288, 12288};
    EXPECT_EQ(std::vector<std::int32_t>(whiteSpaceRanges.begin(), whiteSpaceRanges.end()), expected);
}

// Counts bytes that are not continuation bytes (top bits 10), which for well-formed UTF-8 equals
// the number of scalars.
std::size_t scalarCount(std::string_view text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// Mapping a table text again changes nothing: no scalar of a text is itself a key.
void expectMappingIsStable(std::span<const std::int32_t> codes, std::span<const std::string_view> texts,
                           std::string (*query)(std::int64_t)) {
    // Each text is decoded by its lead byte: width 1 below 0x80, 2 below 0xE0, 3 below 0xF0, else
    // 4; the mask 0x3F >> (width - 1) keeps 5, 4 or 3 payload bits, so lead 0xC3 and continuation
    // 0xA9 give (0x03 << 6) | 0x29 = 0xE9.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view text = texts[i];
        std::string remapped;
        for (std::size_t at = 0; at < text.size();) {
            const auto lead = static_cast<unsigned char>(text[at]);
            const std::size_t width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            std::int64_t scalar = width == 1 ? lead : lead & (0x3F >> (width - 1));
            for (std::size_t k = 1; k < width; ++k) scalar = (scalar << 6) | (text[at + k] & 0x3F);
            remapped += query(scalar);
            at += width;
        }
        EXPECT_EQ(remapped, text) << "key " << codes[i];
        // The key itself must have a non-empty mapping.
        EXPECT_NE(query(codes[i]), std::string()) << "key " << codes[i];
    }
}

// The counts pin the generated tables, and simple and full lowering share the same keys; counting
// full upper texts by scalar length gives 1478 + 86 + 16 = 1580, one text per full upper key.
TEST(UnicodeTables, MappingTablesHaveTheirSizesAndInvariants) {
    EXPECT_EQ(simpleUpperCodes.size(), 1478u);
    EXPECT_EQ(simpleLowerCodes.size(), 1488u);
    EXPECT_EQ(fullUpperCodes.size(), 1580u);
    EXPECT_EQ(fullLowerCodes.size(), 1488u);
    EXPECT_EQ(std::set<std::int32_t>(simpleUpperValues.begin(), simpleUpperValues.end()).size(), 1451u);
    EXPECT_EQ(std::set<std::int32_t>(simpleLowerValues.begin(), simpleLowerValues.end()).size(), 1479u);
    EXPECT_TRUE(std::ranges::equal(simpleLowerCodes, fullLowerCodes));
    EXPECT_EQ(std::set<std::string_view>(fullUpperTexts.begin(), fullUpperTexts.end()).size(), 1523u);

    std::size_t byLength[4] = {};
    for (const auto text : fullUpperTexts) byLength[scalarCount(text)]++;
    EXPECT_EQ(byLength[1], 1478u);
    EXPECT_EQ(byLength[2], 86u);
    EXPECT_EQ(byLength[3], 16u);

    std::size_t lowerBytes = 0;
    for (const auto text : fullLowerTexts) lowerBytes += text.size();
    EXPECT_EQ(lowerBytes, 4254u);

    expectMappingIsStable(fullUpperCodes, fullUpperTexts, unicodeFullUpper);
    expectMappingIsStable(fullLowerCodes, fullLowerTexts, unicodeFullLower);
}

}  // namespace
}  // namespace vesko::unicode
