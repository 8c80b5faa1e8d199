// The engine's one output operation: the JSON line of a command that succeeds.
#pragma once

#include <string_view>

#include "result.hpp"

namespace vesko::cli {

// Writes `text` and one line feed to standard output, unbuffered. A write that fails (for example
// on a closed pipe) is a failure text, so that a lost result is never reported as success.
Result<void> print(std::string_view text);

// Writes `bytes` to the file descriptor `descriptor` in full, retrying short and interrupted
// writes; the failure text is the system's error text.
Result<void> writeAll(int descriptor, std::string_view bytes);

}  // namespace vesko::cli
