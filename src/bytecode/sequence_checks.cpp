#include "bytecode/sequence_checks.hpp"

namespace vesko::bytecode {

bool lowerHex64(std::string_view text) {
    if (text.size() != 64) return false;
    // Any byte of a multi-byte character lies outside both ranges, so testing bytes is enough.
    return std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool sortedUnique(std::span<const std::string> values) {
    // std::string compares through char_traits<char>, whose compare is unsigned byte order
    // (memcmp), with a proper prefix first.
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (!(values[i - 1] < values[i])) return false;
    }
    return true;
}

}  // namespace vesko::bytecode
