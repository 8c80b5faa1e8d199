#include "std/white_space.hpp"

#include <array>

namespace vesko::lib {
namespace {

// UTF-8 encodings of every character with the Unicode White_Space property.
constexpr std::array<std::string_view, 25> whiteSpaceEncodings = {
    "\t", "\n", "\v", "\f", "\r", " ",
    "\xC2\x85",      // U+0085
    "\xC2\xA0",      // U+00A0
    "\xE1\x9A\x80",  // U+1680
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
    "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A",  // U+2000..U+200A
    "\xE2\x80\xA8",  // U+2028
    "\xE2\x80\xA9",  // U+2029
    "\xE2\x80\xAF",  // U+202F
    "\xE2\x81\x9F",  // U+205F
    "\xE3\x80\x80",  // U+3000
};

// Length of the White_Space encoding that `text` starts (or ends) with, 0 when none.
// A match is always a whole character: none of these encodings starts with a continuation byte.
template <bool AtEnd>
std::size_t whiteSpaceLength(std::string_view text) {
    for (std::string_view encoding : whiteSpaceEncodings) {
        if (AtEnd ? text.ends_with(encoding) : text.starts_with(encoding)) return encoding.size();
    }
    return 0;
}

}  // namespace

std::string_view trimUnicodeWhiteSpace(std::string_view text) {
    while (std::size_t n = whiteSpaceLength<false>(text)) text.remove_prefix(n);
    while (std::size_t n = whiteSpaceLength<true>(text)) text.remove_suffix(n);
    return text;
}

}  // namespace vesko::lib
