// The text of an operating-system error as the engine reports it.
#pragma once

#include <string>

namespace vesko::cli {

// The system's description of `errorNumber` followed by " (os error " + number + ")",
// for instance "Is a directory (os error 21)".
std::string systemErrorText(int errorNumber);

}  // namespace vesko::cli
