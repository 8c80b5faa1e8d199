// How the outcome of a start becomes the process's exit status and its one standard-error line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "result.hpp"

namespace vesko::cli {

struct ExitReport {
    std::string standardError;  // empty, or exactly one line
    int status = 0;
};

// An exit code 0..255 ends silently with that status; any other exit code, and a failure text (to
// which exactly one line feed is appended, whatever it holds), end with status 1.
ExitReport reportOutcome(const Result<std::int64_t>& outcome);

// A fault shows only its message: "vesko fault: " + message, status 1.
ExitReport reportFault(std::string_view message);

}  // namespace vesko::cli
