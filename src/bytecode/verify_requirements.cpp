// Requirement verification: the "explicit-input" requirement is declared exactly when the program
// has a global named "input", the global through which the machine hands it the run's input.
#include "bytecode/constants.hpp"
#include "bytecode/failure.hpp"
#include "bytecode/verification.hpp"

#include <algorithm>

namespace vesko::bytecode {

bool containsString(const std::vector<std::string>& values, std::string_view target) {
    return std::ranges::find(values, target) != values.end();
}

Result<bool> verifyRequirements(const Bytecode& bytecode) {
    const bool hasInputGlobal = std::ranges::any_of(
        bytecode.globals, [&](const Global& global) { return bytecode.strings[global.name] == "input"; });
    const bool declared = containsString(bytecode.requirements, EXPLICIT_INPUT_REQUIREMENT);
    if (declared != hasInputGlobal) return fail("09", "explicit-input requirement does not match the global table");
    return true;
}

}  // namespace vesko::bytecode
