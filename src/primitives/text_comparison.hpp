// The chains of the twenty character and string comparison primitives, case-sensitive and not.
#pragma once

#include <span>
#include <string_view>

#include "primitives/leaf_result.hpp"
#include "value/value.hpp"

namespace vesko::primitives {

// At least two arguments (E302), every one of them checked (E312 "<name>: character required" /
// "string required") before any comparison, then every adjacent pair tested by `relation`.
// Characters compare by code point, lowered by the simple mapping when `insensitive`; strings
// by their UTF-8 bytes (code point order), lowered by `fullCase` when `insensitive`.
LeafCall compareChars(std::span<const value::Value> arguments, std::string_view name, std::string_view relation,
                      bool insensitive);
LeafCall compareStrings(std::span<const value::Value> arguments, std::string_view name, std::string_view relation,
                        bool insensitive);

}  // namespace vesko::primitives
