/*
 * Formats an errno value as its strerror text plus the number.
 */
#include "main/system_error.hpp"

#include <cstring>

namespace vesko::cli {

std::string systemErrorText(int errorNumber) {
    return std::string(std::strerror(errorNumber)) + " (os error " + std::to_string(errorNumber) + ")";
}

}  // namespace vesko::cli
