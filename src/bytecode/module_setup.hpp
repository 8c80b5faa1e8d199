// Set-up of the bytecode module: the operations it takes from the registry and value modules,
// bound once at process start and fixed afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"

namespace vesko::bytecode {

struct BytecodeImports {
    // Registry row of a primitive name, or none (reference verification).
    std::function<std::optional<std::int64_t>(std::string_view name)> primitiveId;
    // Registry name of a primitive id, or none outside 0..204 (reference verification).
    std::function<std::optional<std::string>(std::int64_t id)> primitiveName;
    // Reads one constant as canonical datum text with a fresh identity counter; the reading
    // pipeline needs only whether it parses, so the value is dropped here. Fails with the datum
    // reader's own "VKM121 noncanonical datum: ..." text.
    std::function<Result<void>(std::string_view text)> parseCanonicalDatum;
};

// Binds the imports from their modules; called once, after the value and registry modules.
void initializeBytecodeModule();

// The bound imports; a call before set-up is an internal fault.
const BytecodeImports& bytecodeImports();

}  // namespace vesko::bytecode
