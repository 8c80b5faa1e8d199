/*
 * Builds the name table and the guest-calling tables at compile time from the VESKO_PRIMITIVES
 * list, so a primitive's id is its position in that list. Compile-time checks require the names to
 * be strictly ascending, which lets primitiveId use a binary search. The guest-calling ids must be
 * sorted, and each one sets one flag in a per-row array, so primitiveMayCallGuest needs only a
 * bounds check and one lookup.
 */
#include "registry/registry.hpp"

#include <algorithm>
#include <array>

namespace vesko::registry {
namespace {

constexpr std::array<std::string_view, primitiveCount> names = {
#define VESKO_PRIMITIVE_NAME(identifier, name) name,
    VESKO_PRIMITIVES(VESKO_PRIMITIVE_NAME)
#undef VESKO_PRIMITIVE_NAME
};

// Lookup by name is a binary search, so the rows must be strictly ascending in byte order.
// string_view compares bytes as unsigned values, like memcmp.
constexpr bool strictlyAscending() {
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (!(names[i - 1] < names[i])) return false;
    }
    return true;
}
static_assert(strictlyAscending(), "primitive names must be in strictly ascending byte order");
// Pins the row count and two sample ids, so inserting or removing a primitive name stops the build
// until these numbers agree with the list.
static_assert(names.size() == 205 && prim::Car == 43 && prim::ZeroP == 204);

constexpr std::array<std::int64_t, 18> guestCallingIds = {
    prim::AllP,
    prim::AnyP,
    prim::Apply,
    prim::CallWithCurrentContinuation,
    prim::CallWithValues,
    prim::CallSlashCc,
    prim::DynamicWind,
    prim::Filter,
    prim::FoldLeft,
    prim::FoldRight,
    prim::ForEach,
    prim::Map,
    prim::Reduce,
    prim::StringForEach,
    prim::StringMap,
    prim::VectorForEach,
    prim::VectorMap,
    prim::WithExceptionHandler,
};
static_assert(std::ranges::is_sorted(guestCallingIds));

// Row flags for the constant-time guest-calling test, derived from the list above.
constexpr std::array<bool, primitiveCount> mayCallGuestByRow = [] {
    std::array<bool, primitiveCount> flags{};
    // An id in the list outside 0..204 would index past the array, which fails constant evaluation
    // and so fails to compile.
    for (std::int64_t id : guestCallingIds) flags[static_cast<std::size_t>(id)] = true;
    return flags;
}();

// Rejects negative and too-large ids before either table is indexed.
bool validId(std::int64_t id) { return id >= 0 && id < primitiveCount; }

}  // namespace

std::vector<std::string> primitiveNames() { return {names.begin(), names.end()}; }

std::optional<std::string_view> primitiveName(std::int64_t id) {
    if (!validId(id)) return std::nullopt;
    return names[static_cast<std::size_t>(id)];
}

std::optional<std::int64_t> primitiveId(std::string_view name) {
    // lower_bound finds the first row not less than the argument; the equality test turns a near
    // miss into absent, since a name falling between two rows lands on the later row and fails the
    // comparison.
    auto row = std::ranges::lower_bound(names, name);
    if (row == names.end() || *row != name) return std::nullopt;
    return row - names.begin();
}

bool primitiveMayCallGuest(std::int64_t id) {
    return validId(id) && mayCallGuestByRow[static_cast<std::size_t>(id)];
}

std::vector<std::int64_t> guestCallingPrimitiveIds() { return {guestCallingIds.begin(), guestCallingIds.end()}; }

}  // namespace vesko::registry
