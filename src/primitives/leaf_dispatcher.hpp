// The leaf primitive dispatcher: computes every primitive that neither calls guest code, nor
// writes output, nor raises or inspects error objects.
#pragma once

#include <cstdint>
#include <span>

#include "primitives/leaf_result.hpp"
#include "value/value.hpp"

namespace vesko::primitives {

// The primitive of registry row `id` on `arguments`; fresh objects take their identities from
// `identities`, and every check runs before the first object is built.
LeafCall applyLeafPrimitive(std::int64_t id, std::span<const value::Value> arguments,
                            value::IdentityCounter& identities);

}  // namespace vesko::primitives
