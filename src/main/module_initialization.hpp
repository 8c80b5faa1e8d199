// The start sequence: every module builds its tables once, in a fixed order in which each comes
// after the modules it takes from, and then the command runs. A module's public header is its
// export record; what runs here is the construction work of modules that have any.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "main/command_line.hpp"
#include "main/file_access.hpp"
#include "result.hpp"

namespace vesko::cli {

struct ModuleInitialization {
    std::string_view module;
    // How the main module reaches this one, named in the failure text of a fault raised while the
    // module initialises; none for the main module itself, whose faults keep their message.
    std::optional<std::string_view> importChain;
    // Builds the module's tables; null for a module that has nothing to build at start.
    void (*initialize)();
};

// The twelve modules in their initialisation order.
extern const std::array<ModuleInitialization, 12> moduleInitializations;

// Runs the initialisers of `modules` in order. A fault raised by one of them stops the sequence
// and is raised again with " (during initialization of module `M`; import chain: C)" appended.
void initializeModules(std::span<const ModuleInitialization> modules);

// Initialises every module, then runs the command; gives the command's exit code or failure text.
// A fault raised inside the command passes through unchanged.
Result<std::int64_t> entry(const Host& host, Arguments args);

}  // namespace vesko::cli
