/*
 * Keeps one process-wide BytecodeImports. initializeBytecodeModule fills it with lambdas that
 * forward to the registry and value modules, and bytecodeImports hands it out, raising a fault
 * when it has not been bound yet.
 */
#include "bytecode/module_setup.hpp"

#include "registry/registry.hpp"
#include "value/datum_reader.hpp"

namespace vesko::bytecode {

namespace {

BytecodeImports& boundImports() {
    // A function-local static, created on first use and shared by both functions below.
    static BytecodeImports imports;
    return imports;
}

}  // namespace

void initializeBytecodeModule() {
    BytecodeImports& imports = boundImports();
    imports.primitiveId = [](std::string_view name) { return registry::primitiveId(name); };
    imports.primitiveName = [](std::int64_t id) -> std::optional<std::string> {
        const auto name = registry::primitiveName(id);
        if (!name) return std::nullopt;
        // Copies the registry's name into a std::string, so the returned text does not refer to
        // registry storage.
        return std::string(*name);
    };
    imports.parseCanonicalDatum = [](std::string_view text) -> Result<void> {
        auto parsed = value::parseCanonicalDatum(text);
        // Only the error is passed on; the parsed datum is discarded.
        if (!parsed) return std::unexpected(std::move(parsed).error());
        return {};
    };
}

const BytecodeImports& bytecodeImports() {
    const BytecodeImports& imports = boundImports();
    // All three members are bound together, so an empty parseCanonicalDatum stands for a missing
    // set-up.
    if (!imports.parseCanonicalDatum) raiseFault("bytecode module used before its set-up");
    return imports;
}

}  // namespace vesko::bytecode
