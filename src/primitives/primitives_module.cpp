/*
 * Keeps the export record in a file-local optional. Set-up fills it with pointers to `properList`
 * and the leaf dispatcher, and `primitivesExports` faults while it is still empty.
 */
#include "primitives/primitives_module.hpp"

#include <optional>

#include "primitives/leaf_dispatcher.hpp"
#include "result.hpp"
#include "primitives/list_walks.hpp"

namespace vesko::primitives {

namespace {

std::optional<PrimitivesExports> exports;

}  // namespace

void initializePrimitivesModule() { exports = PrimitivesExports{&properList, &applyLeafPrimitive}; }

const PrimitivesExports& primitivesExports() {
    if (!exports) raiseFault("primitives module used before its set-up");
    return *exports;
}

}  // namespace vesko::primitives
