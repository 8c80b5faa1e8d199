/*
 * Holds the twelve-entry start table and runs it. `initializeModules` walks the given entries in
 * order and skips those with a null initialiser. `entry` runs the whole table before passing the
 * host and arguments to the command's `main`. A fault escaping an initialiser gets the module name
 * and import chain appended, when a chain is given, and is rethrown, so later modules never run.
 */
#include "main/module_initialization.hpp"

#include <string>

#include "bytecode/module_setup.hpp"
#include "main/commands.hpp"
#include "primitives/primitives_module.hpp"
#include "unicode_reference/unicode_queries.hpp"
#include "value/value_module.hpp"

namespace vesko::cli {

// The single place where modules are wired into the start: a module whose initialiser is built
// replaces its null here.
const std::array<ModuleInitialization, 12> moduleInitializations = {{
    {"src.registry", "src.main -> src.bytecode -> src.registry", nullptr},
    {"src.unicode_reference", "src.main -> src.machine -> src.primitives -> src.unicode_reference",
     &unicode::initializeUnicodeReferenceModule},
    {"src.value", "src.main -> src.value", &value::initializeValueModule},
    {"std.bigint", "src.main -> std.bigint", nullptr},
    {"std.bytes", "src.main -> src.bytecode -> std.bytes", nullptr},
    {"src.bytecode", "src.main -> src.bytecode", &bytecode::initializeBytecodeModule},
    {"std.hash", "src.main -> src.provider -> std.hash", nullptr},
    {"std.math", "src.main -> src.machine -> src.primitives -> std.math", nullptr},
    {"src.primitives", "src.main -> src.machine -> src.primitives", &primitives::initializePrimitivesModule},
    {"src.machine", "src.main -> src.machine", nullptr},
    {"src.provider", "src.main -> src.provider", nullptr},
    {"src.main", std::nullopt, nullptr},
}};

void initializeModules(std::span<const ModuleInitialization> modules) {
    for (const ModuleInitialization& step : modules) {
        // Only the four entries with a non-null initialiser do any work; the others are passed
        // over.
        if (step.initialize == nullptr) continue;
        try {
            step.initialize();
        } catch (Fault& fault) {
            if (step.importChain) {
                fault.message += " (during initialization of module `" + std::string(step.module) +
                                 "`; import chain: " + std::string(*step.importChain) + ")";
            }
            throw;
        }
    }
}

Result<std::int64_t> entry(const Host& host, Arguments args) {
    // Initialisation always comes before the command, so a failing initialiser stops the run
    // before `main`; faults from `main` are not caught here.
    initializeModules(moduleInitializations);
    return main(host, args);
}

}  // namespace vesko::cli
