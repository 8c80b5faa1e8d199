// The two results of a leaf primitive, the result type of the support functions under it, and
// the argument-count check that most primitives start with.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "value/value.hpp"

namespace vesko::primitives {

// The success of a leaf primitive: its values in order and at most one warning (W330/W331 text).
struct LeafOutcome {
    std::vector<value::Value> values;
    std::optional<std::string> warning;
};

// The failure of a leaf primitive or of a support function: a guest fault code and the complete
// message. Callers pass a failure they receive up unchanged.
struct LeafFailure {
    std::string code;
    std::string message;

    bool operator==(const LeafFailure&) const = default;
};

// A support function's own success value, or a failure.
template <class T>
using LeafResult = std::expected<T, LeafFailure>;

// What a leaf primitive returns.
using LeafCall = LeafResult<LeafOutcome>;

// A failure with exactly this code and message; converts to any `LeafResult`.
inline std::unexpected<LeafFailure> fail(std::string code, std::string message) {
    return std::unexpected(LeafFailure{std::move(code), std::move(message)});
}

LeafCall one(value::Value value);
LeafCall none();
LeafCall warned(value::Value value, std::string warning);

// Succeeds when minimum <= got and, for a non-negative maximum, got <= maximum; otherwise fails
// with "E302" and "<name>: arity mismatch, expected <range>, got <got>". A negative maximum means
// no upper bound.
LeafResult<bool> arity(std::string_view name, std::int64_t got, std::int64_t minimum, std::int64_t maximum);

}  // namespace vesko::primitives
