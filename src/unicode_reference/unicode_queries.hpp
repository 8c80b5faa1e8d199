// The Unicode module: nine queries on one code point (any integer; one that is no scalar value has
// no property and maps to itself, or to the empty text for the full mappings).
#pragma once

#include <cstdint>
#include <string>

namespace vesko::unicode {

// Checks the order and lengths the lookups rely on; a broken generated table is a fault.
void initializeUnicodeReferenceModule();

bool unicodeAlphabetic(std::int64_t code);
bool unicodeWhitespace(std::int64_t code);
bool unicodeUppercase(std::int64_t code);
bool unicodeLowercase(std::int64_t code);
// U+0030..U+0039 only: no other Unicode digit counts.
bool unicodeAsciiDigit(std::int64_t code);
std::int64_t unicodeSimpleUpper(std::int64_t code);
std::int64_t unicodeSimpleLower(std::int64_t code);
// UTF-8 texts of one to three scalar values; unconditional mappings only (no Final_Sigma, no locale).
std::string unicodeFullUpper(std::int64_t code);
std::string unicodeFullLower(std::int64_t code);

}  // namespace vesko::unicode
