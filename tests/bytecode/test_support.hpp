// Assertions shared by the bytecode tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "result.hpp"

namespace vesko::bytecode::testing {

// Passes when `result` failed with exactly `expected`.
template <class T>
::testing::AssertionResult failsWith(const Result<T>& result, const std::string& expected) {
    // A success counts as a failure, and the message names the error that was expected.
    if (result) return ::testing::AssertionFailure() << "succeeded, expected failure \"" << expected << "\"";
    // Errors must match exactly, not by prefix.
    if (result.error() != expected) {
        return ::testing::AssertionFailure() << "failed with \"" << result.error() << "\", expected \"" << expected << "\"";
    }
    return ::testing::AssertionSuccess();
}

// Passes when the result holds a value, and otherwise reports the error text.
template <class T>
::testing::AssertionResult succeeds(const Result<T>& result) {
    if (!result) return ::testing::AssertionFailure() << "failed with \"" << result.error() << "\"";
    return ::testing::AssertionSuccess();
}

}  // namespace vesko::bytecode::testing
