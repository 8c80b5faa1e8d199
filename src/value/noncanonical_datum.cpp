/*
 * Prefixes a detail with the fixed code and label for noncanonical datum failures.
 */
#include "value/noncanonical_datum.hpp"

namespace vesko::value {

std::string datumFail(std::string_view message) {
    std::string text = "VKM121 noncanonical datum: ";
    text.append(message);
    return text;
}

}  // namespace vesko::value
