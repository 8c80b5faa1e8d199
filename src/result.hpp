// Failures as values: the result type every fallible engine function returns, and the one helper
// that passes a failure up unchanged.
#pragma once

#include <expected>
#include <string>
#include <utility>

namespace vesko {

// A fallible operation gives its value or a failure text that the caller passes up unchanged.
template <class T>
using Result = std::expected<T, std::string>;

inline std::unexpected<std::string> fail(std::string text) { return std::unexpected(std::move(text)); }

// An internal invariant violation: ends the process with "vesko fault: " + message.
// Unlike failure texts it is not an expected outcome, so it unwinds to the process entry.
struct Fault {
    std::string message;
};

[[noreturn]] inline void raiseFault(std::string message) { throw Fault{std::move(message)}; }

}  // namespace vesko

// Evaluates a Result-returning expression; on failure returns the failure from the enclosing
// function unchanged, otherwise yields the value.
#define VESKO_TRY(...)                                                             \
    ({                                                                             \
        auto vesko_try_result_ = (__VA_ARGS__);                                    \
        if (!vesko_try_result_) return std::unexpected(std::move(vesko_try_result_).error()); \
        std::move(vesko_try_result_).value();                                      \
    })
