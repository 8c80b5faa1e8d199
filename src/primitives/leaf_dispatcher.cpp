#include "primitives/leaf_dispatcher.hpp"

#include <optional>
#include <string>

#include "registry/registry.hpp"

namespace vesko::primitives {

namespace {

// The name that messages give the primitive: its registry name, or "primitive-<id>".
std::string primitiveDisplayName(std::int64_t id) {
    std::optional<std::string_view> name = registry::primitiveName(id);
    return name ? std::string(*name) : "primitive-" + std::to_string(id);
}

// The arm that computes primitive `id`, or none when no arm serves it. Arms are added here, one
// per primitive family.
std::optional<LeafCall> computeArm(std::int64_t, const std::string&, std::span<const value::Value>,
                                   value::IdentityCounter&) {
    return std::nullopt;
}

}  // namespace

LeafCall applyLeafPrimitive(std::int64_t id, std::span<const value::Value> arguments,
                            value::IdentityCounter& identities) {
    std::string name = primitiveDisplayName(id);
    if (registry::primitiveMayCallGuest(id)) {
        return fail("VKM240", name + ": guest-calling primitive entered the leaf dispatcher");
    }
    if (std::optional<LeafCall> result = computeArm(id, name, arguments, identities)) return std::move(*result);
    return fail("VKM243", "leaf primitive row " + std::to_string(id) + " (`" + name + "`) has no implementation");
}

}  // namespace vesko::primitives
