// The primitive registry (module src.registry): the 205 primitive names, whose row numbers are
// the primitive ids that artifacts, values and the machine carry, and the 18 primitives that
// may call guest procedures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/primitive_table.hpp"

namespace vesko::registry {

// Ids by name, for code that recognises individual primitives: `prim::Car` is 43.
namespace prim {
enum Id : std::int64_t {
#define VESKO_PRIMITIVE_ID(identifier, name) identifier,
    VESKO_PRIMITIVES(VESKO_PRIMITIVE_ID)
#undef VESKO_PRIMITIVE_ID
};
}  // namespace prim

// Number of rows; ids run densely from 0 to primitiveCount - 1.
inline constexpr std::int64_t primitiveCount = 205;

// The names in id order, in a new array owned by the caller.
std::vector<std::string> primitiveNames();

// The name of row `id`; absent when `id` is not in 0..204.
std::optional<std::string_view> primitiveName(std::int64_t id);

// The id of the row whose name equals `name` byte for byte; absent when none does.
std::optional<std::int64_t> primitiveId(std::string_view name);

// True exactly for the 18 guest-calling primitives; false for every other number.
bool primitiveMayCallGuest(std::int64_t id);

// The 18 guest-calling ids in ascending order, in a new array owned by the caller.
std::vector<std::int64_t> guestCallingPrimitiveIds();

}  // namespace vesko::registry
