// The five relation texts shared by the numeric, character and string comparison chains.
#pragma once

#include <string_view>

namespace vesko::primitives {

// Whether a three-way comparison result (below, at or above zero) satisfies "lt", "le", "eq",
// "ge" or "gt"; any other text never holds.
inline bool relationHolds(std::string_view relation, int comparison) {
    if (relation == "lt") return comparison < 0;
    if (relation == "le") return comparison <= 0;
    if (relation == "eq") return comparison == 0;
    if (relation == "ge") return comparison >= 0;
    if (relation == "gt") return comparison > 0;
    return false;
}

}  // namespace vesko::primitives
