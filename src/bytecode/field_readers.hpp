// Composite field readers over the byte cursor (length-prefixed texts, optional u32s, counted u32
// lists, fixed identity texts) and the index test shared by decoders and verifiers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bytecode/cursor.hpp"
#include "result.hpp"

namespace vesko::bytecode {

// u32 byte length (read as "<label> byte length"), then that many bytes of strict UTF-8.
Result<std::string> readText(Cursor& input, std::string_view label);
// readText for element `index` of a list, labelled "<label>[index]".
Result<std::string> readElementText(Cursor& input, std::string_view label, std::size_t index);
// Presence byte ("<label> presence"): 0 absent, 1 followed by a u32, anything else VKM104.
Result<std::optional<std::uint32_t>> readOptionalU32(Cursor& input, std::string_view label);
// A count ("<label> count", at most COUNT_LIMIT) then that many u32s ("<label>[i]").
Result<std::vector<std::uint32_t>> readU32s(Cursor& input, std::string_view label);
// A text that must equal `expected` exactly: "VKM107 <label> identity mismatch" otherwise.
Result<bool> expectText(Cursor& input, std::string_view expected, std::string_view label);
// "VKM106 <label>: index <value> outside 0..<length>".
std::unexpected<std::string> indexOutside(std::int64_t value, std::int64_t length, std::string_view label);
// `value` when 0 <= value < length, else indexOutside. Inline, as every row tests its indices.
inline Result<std::int64_t> requireIndex(std::int64_t value, std::int64_t length, std::string_view label) {
    if (value < 0 || value >= length) return indexOutside(value, length, label);
    return value;
}

}  // namespace vesko::bytecode
