/*
 * Builds three shapes on the value module's arithmetic and comparison. `numericFold` carries an
 * accumulator through `foldStep` for each argument in turn. `numericChain` compares each
 * neighbouring pair and combines the outcomes with `relationHolds`. `numericSign` compares its
 * single argument with an exact zero. Each failure text from the value module becomes an E312
 * failure.
 */
#include "primitives/numeric_folds.hpp"

#include <string>

#include "primitives/relations.hpp"
#include "value/numeric_ops.hpp"

namespace vesko::primitives {

using value::Value;

namespace {

// Any operation text besides "add" and "multiply" selects subtraction.
Result<Value> foldStep(std::string_view operation, const Value& accumulator, const Value& argument) {
    if (operation == "add") return value::numericAdd(accumulator, argument);
    if (operation == "multiply") return value::numericMultiply(accumulator, argument);
    return value::numericSubtract(accumulator, argument);
}

}  // namespace

LeafResult<Value> numericFold(std::string_view name, std::span<const Value> arguments, const Value& identity,
                              std::string_view operation) {
    // With no arguments the caller's identity value is returned unchanged.
    Value accumulator = identity;
    for (const Value& argument : arguments) {
        Result<Value> next = foldStep(operation, accumulator, argument);
        if (!next) return fail("E312", std::string(name) + ": " + next.error());
        accumulator = std::move(*next);
    }
    return accumulator;
}

LeafCall numericChain(std::string_view name, std::span<const Value> arguments, std::string_view relation) {
    VESKO_TRY(arity(name, static_cast<std::int64_t>(arguments.size()), 2, -1));
    bool answer = true;
    // The loop keeps going after a false comparison, so a comparison failure later in the chain
    // still ends the call with E312 instead of #f.
    for (std::size_t index = 0; index + 1 < arguments.size(); ++index) {
        Result<int> comparison = value::numericCompare(arguments[index], arguments[index + 1], name);
        if (!comparison) return fail("E312", comparison.error());
        if (!relationHolds(relation, *comparison)) answer = false;
    }
    return one(value::boolValue(answer));
}

LeafCall numericSign(std::string_view name, std::span<const Value> arguments, std::string_view relation) {
    VESKO_TRY(arity(name, static_cast<std::int64_t>(arguments.size()), 1, 1));
    Result<int> comparison = value::numericCompare(arguments[0], value::intValue(value::guestIntZero()), name);
    if (!comparison) return fail("E312", comparison.error());
    // The sign of the comparison with zero decides: "negative" needs it below zero, "positive"
    // above, and any other text exactly zero.
    bool answer = relation == "negative" ? *comparison < 0 : relation == "positive" ? *comparison > 0 : *comparison == 0;
    return one(value::boolValue(answer));
}

}  // namespace vesko::primitives
