// The engine's one command function: the single positional argument names the command, which
// reads its options and files in a fixed order, hands the work to its service and prints the
// record it gets back as one JSON line. The first step that fails decides the failure text.
#pragma once

#include <cstdint>

#include "main/command_line.hpp"
#include "main/file_access.hpp"
#include "result.hpp"

namespace vesko::cli {

inline constexpr std::string_view usageText = "VKM001 usage: dralix-vesko-vm provider-run|inspect|run-local";

// Runs `provider-run`, `inspect` or `run-local`; the exit code 0 after the record was printed, or
// the failure text of the first step that failed (nothing printed then).
Result<std::int64_t> main(const Host& host, Arguments args);

}  // namespace vesko::cli
