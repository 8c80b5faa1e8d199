/*
 * Turns a command outcome, or a fault message, into a standard-error text and a process status.
 */
#include "main/exit_status.hpp"

namespace vesko::cli {

ExitReport reportOutcome(const Result<std::int64_t>& outcome) {
    if (!outcome) return {outcome.error() + "\n", 1};
    const std::int64_t code = *outcome;
    // For example, 256 or -1 falls outside this range and ends with status 1, with the code
    // quoted.
    if (code >= 0 && code <= 255) return {"", static_cast<int>(code)};
    return {"vesko: explicit main returned exit code " + std::to_string(code) + "; expected 0..255\n", 1};
}

ExitReport reportFault(std::string_view message) { return {"vesko fault: " + std::string(message) + "\n", 1}; }

}  // namespace vesko::cli
