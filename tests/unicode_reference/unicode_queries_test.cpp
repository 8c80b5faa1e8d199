// The nine queries on the probes that show the data's version, its deviations and its edges.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "unicode_reference/table_lookups.hpp"
#include "unicode_reference/unicode_queries.hpp"

namespace vesko::unicode {
namespace {

// Each scalar goes through mappedText with two empty arguments; the expectations below rely on
// that yielding the scalar's own UTF-8 encoding, so utf8({0x53, 0x53}) is the same text as "SS".
std::string utf8(std::initializer_list<char32_t> scalars) {
    std::string text;
    for (const char32_t scalar : scalars) text += mappedText(scalar, {}, {});
    return text;
}

// The codes are 64-bit so the cases can probe negative numbers and values past 0x10FFFF as well as
// valid scalars.
struct PredicateCase {
    const char* name;
    std::function<bool(std::int64_t)> query;
    std::vector<std::int64_t> members;
    std::vector<std::int64_t> others;
};

// Members include the first start and last end of each generated range list, such as 0x41 and
// 0x33479 for alphabetic, while others holds the code just past an end (0x3347A), negatives,
// 0x110000 and the surrogate 0xD800, which must all be false; 0x01C5 is alphabetic yet neither
// uppercase nor lowercase.
TEST(UnicodeQueries, PropertiesAndDigits) {
    const PredicateCase cases[] = {
        {"alphabetic", unicodeAlphabetic,
         {0x41, 0x4E00, 0x33479, 0x9FFF, 0xA000, 0xA48C, 0x2B739, 0x2B73A, 0x2B740, 0xD7A3, 0xD7B0, 0x3134A,
          0x31350, 0x295, 0x323B0, 0x1D7C4, 0x1D7CB, 0x01C5},
         {0x30, 0x20, 0x40, 0x3347A, 0xA48D, 0xD7A4, 0x3134B, -1, 0x110000, 0xD800}},
        {"white space", unicodeWhitespace,
         {0x09, 0x0D, 0x85, 0x2029, 0x3000, 0x2000, 0x200A, 0x2028},
         {0x200B, 0x180E, 0xFEFF, 0x2060, 0x202A, -1}},
        {"uppercase", unicodeUppercase,
         {0x41, 0x1F189, 0x2160, 0x1D7CA, 0xA7CE, 0x16EA0, 0x24B6},
         {0x01C5, 0x1F18A, 0x30, 0x1D7CB, 0x110000}},
        {"lowercase", unicodeLowercase,
         {0x61, 0x1E943, 0x2170, 0xAA, 0xBA, 0x1D7CB, 0xA7CF, 0xA7F1, 0x16EBB, 0x296, 0x2B8},
         {0x01C5, 0x295, 0x1E944, 0x30, -5}},
        {"ascii digit", unicodeAsciiDigit, {48, 57}, {47, 58, 0x660, 0xFF10, -1}},
    };
    // SCOPED_TRACE names the case in every failure, and std::hex makes the failing code print in
    // hexadecimal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto code : c.members) EXPECT_TRUE(c.query(code)) << std::hex << code;
        for (const auto code : c.others) EXPECT_FALSE(c.query(code)) << std::hex << code;
    }
}

// A code with no single-scalar mapping comes back unchanged, including out-of-range inputs: 0xDF
// stays 0xDF, -7 stays -7 and 0x110000 stays 0x110000, while 0x01C5 maps up to 0x01C4 and down to
// 0x01C6.
TEST(UnicodeQueries, SimpleMappings) {
    const std::pair<std::int64_t, std::int64_t> upper[] = {
        {0x61, 0x41},     {0x1E943, 0x1E921}, {0x41, 0x41},     {0xDF, 0xDF},     {0x1F80, 0x1F80},
        {0x1FB3, 0x1FB3}, {0x1FC3, 0x1FC3},   {0x1FF3, 0x1FF3}, {0x1F88, 0x1F88}, {-7, -7},
        {0x01C5, 0x01C4}, {0x0131, 0x49},     {0x130, 0x130},   {0x345, 0x399},   {0x1FBE, 0x399},
        {0x3C2, 0x3A3},   {0x17F, 0x53},      {0xB5, 0x39C},    {0x1C88, 0xA64A}, {0xA7CF, 0xA7CE},
        {0x16EBB, 0x16EA0}, {0x16ED3, 0x16EB8}, {0xA7F1, 0xA7F1}, {0x10428, 0x10400}, {0x1E922, 0x1E900},
        {0x110000, 0x110000}, {0x1E9E, 0x1E9E}, {0xAB70, 0x13A0},
    };
    for (const auto& [code, mapped] : upper) EXPECT_EQ(unicodeSimpleUpper(code), mapped) << std::hex << code;
    // Simple lowering of 0x130 gives the one scalar 0x69, whereas the full lowering below gives a
    // three-byte text for the same code.
    const std::pair<std::int64_t, std::int64_t> lower[] = {
        {0x41, 0x61},   {0x1E921, 0x1E943}, {0x130, 0x69},     {0x1E9E, 0xDF},   {0x01C5, 0x01C6},
        {0x1F88, 0x1F80}, {0x1FBC, 0x1FB3}, {0x212A, 0x6B},    {0x2126, 0x3C9},  {0x212B, 0xE5},
        {0x3F4, 0x3B8}, {0xB5, 0xB5},       {0x3C2, 0x3C2},    {0x13A0, 0xAB70}, {0xAB70, 0xAB70},
        {0xA7CE, 0xA7CF}, {0x16EA0, 0x16EBB}, {0x10D50, 0x10D70}, {0x0131, 0x0131}, {-1, -1},
    };
    for (const auto& [code, mapped] : lower) EXPECT_EQ(unicodeSimpleLower(code), mapped) << std::hex << code;
}

// Full mappings return UTF-8 text, and a code that is not a scalar (0xD800, -1, 0x110000) gives
// the empty string, while 0 gives a one-byte NUL string; 0xDF becomes two scalars here although
// its simple upper mapping keeps it as is.
TEST(UnicodeQueries, FullMappings) {
    const std::pair<std::int64_t, std::string> upper[] = {
        {0xDF, utf8({0x53, 0x53})},         {0x390, utf8({0x399, 0x308, 0x301})},
        {0x1FD3, utf8({0x399, 0x308, 0x301})}, {0x41, "A"},
        {0x1E9E, utf8({0x1E9E})},           {0x149, utf8({0x2BC, 0x4E})},
        {0x1F88, utf8({0x1F08, 0x399})},    {0x1F80, utf8({0x1F08, 0x399})},
        {0x1FB7, utf8({0x391, 0x342, 0x399})}, {0xFB03, "FFI"},
        {0xFB06, "ST"},                     {0x69, "I"},
        {0x307, utf8({0x307})},             {0xD800, ""},
        {-1, ""},                           {0x110000, ""},
        {0, std::string(1, '\0')},          {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [code, text] : upper) EXPECT_EQ(unicodeFullUpper(code), text) << std::hex << code;
    const std::pair<std::int64_t, std::string> lower[] = {
        {0x130, "\x69\xCC\x87"},  {0x49, "i"},           {0xCC, utf8({0xEC})}, {0x3A3, utf8({0x3C3})},
        {0x3C2, utf8({0x3C2})},   {0x1E9E, utf8({0xDF})}, {0x212A, "k"},        {0x1FFC, utf8({0x1FF3})},
        {0x2160, utf8({0x2170})}, {0x16EB8, utf8({0x16ED3})}, {0x16EB9, utf8({0x16EB9})},
        {0x1E922, utf8({0x1E922})}, {0x1E900, utf8({0x1E922})}, {0x1C90, utf8({0x10D0})},
    };
    for (const auto& [code, text] : lower) EXPECT_EQ(unicodeFullLower(code), text) << std::hex << code;
}

// inRanges reads the span as inclusive start and end pairs, so 5 and 9 are inside; a trailing
// unpaired element such as 20, or the lone 7, forms no range and matches nothing.
TEST(UnicodeLookups, SmallListsAndOddTrailingElement) {
    const std::int32_t ranges[] = {5, 9, 20};
    EXPECT_TRUE(inRanges(5, ranges));
    EXPECT_TRUE(inRanges(9, ranges));
    EXPECT_FALSE(inRanges(20, ranges));
    EXPECT_FALSE(inRanges(4, ranges));
    EXPECT_FALSE(inRanges(0, std::span<const std::int32_t>{}));
    const std::int32_t single[] = {7};
    EXPECT_FALSE(inRanges(7, single));

    // mappedIndex returns the position of an exact key in the sorted keys, 3 at 0 and 12 at 2, and
    // nullopt for 9 or -3, which fall between or before the keys.
    const std::int32_t keys[] = {3, 8, 12};
    EXPECT_EQ(mappedIndex(3, keys), 0u);
    EXPECT_EQ(mappedIndex(12, keys), 2u);
    EXPECT_EQ(mappedIndex(9, keys), std::nullopt);
    EXPECT_EQ(mappedIndex(-3, keys), std::nullopt);
}

// Initialisation must accept the generated tables without throwing.
TEST(UnicodeQueries, InitialisationAcceptsTheGeneratedTables) { EXPECT_NO_THROW(initializeUnicodeReferenceModule()); }

}  // namespace
}  // namespace vesko::unicode
