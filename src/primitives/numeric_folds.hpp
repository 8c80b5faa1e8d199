// The argument folds of `+` and `*`, the comparison chains of `<`, `<=`, `=`, `>=`, `>` and the
// sign tests `zero?`, `positive?`, `negative?`, all over the value module's numeric operations.
#pragma once

#include <span>
#include <string_view>

#include "primitives/leaf_result.hpp"
#include "value/value.hpp"

namespace vesko::primitives {

// Left fold from `identity` with numericAdd ("add"), numericMultiply ("multiply") or
// numericSubtract (any other text). The first failure text t ends it with E312 "<name>: " + t.
LeafResult<value::Value> numericFold(std::string_view name, std::span<const value::Value> arguments,
                                     const value::Value& identity, std::string_view operation);

// At least two arguments; every adjacent pair is compared (also after the answer is known to be
// false), and a comparison failure text becomes E312 with the text alone as its message.
LeafCall numericChain(std::string_view name, std::span<const value::Value> arguments, std::string_view relation);

// Exactly one argument, compared with zero: "negative", "positive", or zero for any other text.
LeafCall numericSign(std::string_view name, std::span<const value::Value> arguments, std::string_view relation);

}  // namespace vesko::primitives
