/*
 * Checks numericFold, numericChain and numericSign. The fold starts from an identity value and
 * combines the arguments left to right. It stops at the first failure, wrapping the inner code and
 * message in an E312 that carries the name. The chain needs at least two arguments and compares
 * each adjacent pair exactly. The sign check takes one argument and compares it with zero. In the
 * rows shown, an unrecognized relation name gives #f.
 */
#include "primitives/numeric_folds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_values.hpp"

namespace vesko::primitives {
namespace {

using testing::describe;
using value::Value;

std::string fold(const char* name, const std::vector<std::string>& arguments, const char* operation) {
    testing::TestValues values;
    std::vector<Value> items = values.data(arguments);
    // The identity is exact 1 for multiply and exact 0 for every other operation.
    Value identity = value::intValue(value::guestIntFromInt(std::string_view(operation) == "multiply" ? 1 : 0));
    LeafResult<Value> result = numericFold(name, items, identity, operation);
    return result ? testing::text(*result) : testing::failureOf(result);
}

TEST(NumericFold, FoldsLeftToRightFromTheIdentity) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* operation;
        std::string expected;
    };
    // Folding starts from the exact identity. So 0 + -0.0 gives 0.0, 1 * -0.0 keeps -0.0, 0 * 1.5
    // becomes the inexact 0.0, and subtract computes 0 - 10 - 3 = -13.
    const Case cases[] = {
        {"+", {}, "add", "0"},
        {"*", {}, "multiply", "1"},
        {"+", {"-0.0"}, "add", "0.0"},
        {"*", {"-0.0"}, "multiply", "-0.0"},
        {"+", {"1", "2", "3"}, "add", "6"},
        {"+", {"1/2", "1/3"}, "add", "5/6"},
        {"+", {"1/2", "1/2"}, "add", "1"},
        {"*", {"0", "1.5"}, "multiply", "0.0"},
        {"*", {"99999999999", "99999999999"}, "multiply", "9999999999800000000001"},
        {"-", {"10", "3"}, "subtract", "-13"},
        {"+", {"\"a\""}, "add", "E312 +: E312 +: number required"},
        {"+", {"1", "\"a\"", "1.0"}, "add", "E312 +: E312 +: number required"},
        {"*", {"2", "#\\a"}, "multiply", "E312 *: E312 *: number required"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fold(c.name, c.arguments, c.operation), c.expected) << c.name;
    }
}

TEST(NumericFold, StopsAtTheFirstFailureEvenWhenTheWholeSumIsFinite) {
    // 1e308 + 1e308 already overflows before -1e308 could bring the total back into range, so the
    // fold fails with E314 inside E312.
    std::vector<Value> items{value::realValue(1e308), value::realValue(1e308), value::realValue(-1e308)};
    LeafResult<Value> result = numericFold("+", items, value::intValue(value::guestIntZero()), "add");
    EXPECT_EQ(testing::failureOf(result), "E312 +: E314 +: inexact result is not finite");
}

// Reads the argument texts into fresh data and passes them to numericChain or numericSign, which
// share this signature.
LeafCall run(LeafCall (*function)(std::string_view, std::span<const Value>, std::string_view), const char* name,
             const std::vector<std::string>& arguments, const char* relation) {
    testing::TestValues values;
    return function(name, values.data(arguments), relation);
}

TEST(NumericChain, ComparesEveryAdjacentPairExactly) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* relation;
        std::string expected;
    };
    // The binary64 value 0.1 is not exactly 1/10, so = gives #f. 1e20 + 1 compares greater than
    // the real 1e20. The row 2 1 "x" still fails, even though 2 < 1 is already false.
    const Case cases[] = {
        {"<", {"1"}, "lt", "fail E302 <: arity mismatch, expected at least 2, got 1"},
        {"<", {}, "lt", "fail E302 <: arity mismatch, expected at least 2, got 0"},
        {"<", {"1", "2", "3"}, "lt", "#t"},
        {"<", {"1", "1"}, "lt", "#f"},
        {"<=", {"1", "1"}, "le", "#t"},
        {"=", {"1", "1.0", "1"}, "eq", "#t"},
        {"=", {"0.1", "1/10"}, "eq", "#f"},
        {"=", {"0.0", "-0.0"}, "eq", "#t"},
        {">", {"3", "2", "2"}, "gt", "#f"},
        {">=", {"3", "2", "2"}, "ge", "#t"},
        {"<", {"2", "1", "\"x\""}, "lt", "fail E312 E312 <: number required"},
        {"<", {"1", "2"}, "unknown", "#f"},
        {"<", {"100000000000000000001", "100000000000000000000.0"}, "gt", "#t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(run(numericChain, c.name, c.arguments, c.relation)), c.expected) << c.name;
    }
}

TEST(NumericSign, ComparesOneArgumentWithZero) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* relation;
        std::string expected;
    };
    // -0.0 counts as zero, and as neither positive nor negative.
    const Case cases[] = {
        {"zero?", {"-0.0"}, "zero", "#t"},
        {"positive?", {"-0.0"}, "positive", "#f"},
        {"negative?", {"-0.0"}, "negative", "#f"},
        {"negative?", {"-1/2"}, "negative", "#t"},
        {"positive?", {"1/2"}, "positive", "#t"},
        {"zero?", {"0"}, "zero", "#t"},
        {"zero?", {"5"}, "anything", "#f"},
        {"zero?", {"\"a\""}, "zero", "fail E312 E312 zero?: number required"},
        {"zero?", {"1", "2"}, "zero", "fail E302 zero?: arity mismatch, expected 1, got 2"},
        {"zero?", {}, "zero", "fail E302 zero?: arity mismatch, expected 1, got 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(run(numericSign, c.name, c.arguments, c.relation)), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace vesko::primitives
