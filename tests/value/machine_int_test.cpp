// Machine-integer arithmetic never wraps: each overflow is a fault with its own message.
#include "value/machine_int.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "result.hpp"

namespace vesko::value {
namespace {

// Runs the operation and returns the message of the Fault it throws, or "no fault" when none is
// thrown. This lets a missing fault show up as a text mismatch; other exception types are not
// caught.
std::string faultOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Fault& fault) {
        return fault.message;
    }
    return "no fault";
}

TEST(MachineInt, OverflowsAndZeroDivisorsAreFaults) {
    // Each case is one step past the int64 range or has a zero divisor. For example, INT64_MIN /
    // -1 would be 2^63.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { checkedAdd(INT64_MAX, 1); }, "integer addition overflows"},
        {[] { checkedSubtract(INT64_MIN, 1); }, "integer subtraction overflows"},
        {[] { checkedMultiply(INT64_MIN, -1); }, "integer multiplication overflows"},
        {[] { checkedNegate(INT64_MIN); }, "integer negation overflows"},
        {[] { checkedPower(2, 63); }, "integer exponentiation overflows"},
        {[] { checkedDivide(INT64_MIN, -1); }, "integer division overflows"},
        {[] { checkedRemainder(INT64_MIN, -1); }, "integer remainder overflows"},
        {[] { checkedDivide(1, 0); }, "integer division by zero"},
        {[] { checkedRemainder(1, 0); }, "integer remainder by zero"},
    };
    for (const auto& [operation, message] : cases) EXPECT_EQ(faultOf(operation), message);
}

TEST(MachineInt, ResultsInsideTheRange) {
    EXPECT_EQ(checkedAdd(INT64_MAX - 1, 1), INT64_MAX);
    EXPECT_EQ(checkedSubtract(INT64_MIN + 1, 1), INT64_MIN);
    EXPECT_EQ(checkedMultiply(-4, 5), -20);
    EXPECT_EQ(checkedNegate(INT64_MAX), -INT64_MAX);
    // (-2)^63 is exactly INT64_MIN and fits, while 2^63 above overflows.
    EXPECT_EQ(checkedPower(-2, 63), INT64_MIN);
    // A base of -1 with the largest odd exponent must still give -1.
    EXPECT_EQ(checkedPower(-1, INT64_MAX), -1);
    EXPECT_EQ(checkedPower(0, 0), 1);
    EXPECT_EQ(checkedPower(7, 0), 1);
    // Division truncates toward zero, and the remainder takes the dividend's sign.
    EXPECT_EQ(checkedDivide(-7, 2), -3);
    EXPECT_EQ(checkedRemainder(-7, 2), -1);
    EXPECT_EQ(checkedRemainder(7, -2), 1);
}

}  // namespace
}  // namespace vesko::value
