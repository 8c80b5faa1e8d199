/*
 * Builds the success shapes of a leaf call (one value, no values, or one value with a warning) and
 * the E302 message for a wrong argument count.
 */
#include "primitives/leaf_result.hpp"

#include <string>

namespace vesko::primitives {

LeafCall one(value::Value value) {
    LeafOutcome outcome;
    outcome.values.push_back(std::move(value));
    return outcome;
}

// No values and no warning.
LeafCall none() { return LeafOutcome{}; }

LeafCall warned(value::Value value, std::string warning) {
    LeafOutcome outcome;
    outcome.values.push_back(std::move(value));
    outcome.warning = std::move(warning);
    return outcome;
}

LeafResult<bool> arity(std::string_view name, std::int64_t got, std::int64_t minimum, std::int64_t maximum) {
    bool wrong = got < minimum || (maximum >= 0 && got > maximum);
    if (!wrong) return true;
    std::string expected;
    // For minimum 2, maximum -1 and got 1 the message ends "expected at least 2, got 1"; for 1 and
    // 3 with got 4 it ends "expected 1 to 3, got 4".
    if (maximum < 0) {
        expected = "at least " + std::to_string(minimum);
    } else if (minimum == maximum) {
        expected = std::to_string(minimum);
    } else {
        expected = std::to_string(minimum) + " to " + std::to_string(maximum);
    }
    return fail("E302", std::string(name) + ": arity mismatch, expected " + expected + ", got " + std::to_string(got));
}

}  // namespace vesko::primitives
