// Texts of single scalars and the full case mapping of whole texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vesko::primitives {

// The UTF-8 text of one Unicode scalar value; empty for anything else (negative, a surrogate,
// above U+10FFFF). Code 0 gives one NUL.
std::string scalarText(std::int64_t code);

// The full uppercase (`upper`) or lowercase mapping, scalar by scalar; one scalar may become
// several. Lowercasing maps the capital sigma to the final sigma exactly when some scalar before
// it is Alphabetic and no scalar after it is; spaces and word boundaries play no part.
std::string fullCase(std::string_view text, bool upper);

}  // namespace vesko::primitives
