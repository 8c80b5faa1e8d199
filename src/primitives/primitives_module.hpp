// The primitives module's interface for the rest of the engine: its set-up and its two exports.
// Other modules use only this header; the support functions in this folder stay inside it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "primitives/leaf_result.hpp"
#include "value/value.hpp"

namespace vesko::primitives {

struct PrimitivesExports {
    // The elements of a proper list (the machine's `apply` and iteration over lists).
    LeafResult<std::vector<value::Value>> (*properList)(const value::Value& value);
    // The leaf primitive dispatcher.
    LeafCall (*applyLeafPrimitive)(std::int64_t id, std::span<const value::Value> arguments,
                                   value::IdentityCounter& identities);
};

// Builds the export record; runs once at start, after the math wrappers and before the machine.
// Its imports (registry, Unicode tables, value module, math wrappers) are bound when the engine is
// linked, so the set-up cannot fail.
void initializePrimitivesModule();

// The export record; a call before set-up is an internal fault.
const PrimitivesExports& primitivesExports();

}  // namespace vesko::primitives
