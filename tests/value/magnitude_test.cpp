// Magnitude operations on the boundary cases of their limb arithmetic.
#include "value/magnitude.hpp"

#include <gtest/gtest.h>

namespace vesko::value {
namespace {

// One row of a two-operand magnitude table: both inputs and the exact normalised result.
struct BinaryCase {
    Magnitude left;
    Magnitude right;
    Magnitude expected;
};

TEST(Magnitude, NormalFormDropsOnlyHighZeroLimbs) {
    // Only zero limbs at the high end of the vector are removed. {0, 7} is 70000, so its low zero
    // is kept, and an empty vector becomes {0}.
    const std::vector<std::pair<Magnitude, Magnitude>> cases = {
        {{}, {0}}, {{0, 0, 0}, {0}}, {{7, 0, 0}, {7}}, {{0, 7}, {0, 7}}, {{3, 0, 9}, {3, 0, 9}}};
    for (const auto& [input, expected] : cases) EXPECT_EQ(normalizeMagnitude(input), expected);
}

TEST(Magnitude, ResultsNeverShareStorageWithArguments) {
    // Each result is its own vector, so changing it cannot reach the argument.
    Magnitude input = {5, 6};
    Magnitude copy = normalizeMagnitude(input);
    copy.push_back(1);
    copy[0] = 9;
    EXPECT_EQ(input, (Magnitude{5, 6}));
    Magnitude product = magnitudeMultiplySmall(input, 1);
    product[0] = 0;
    EXPECT_EQ(input, (Magnitude{5, 6}));
    // Even two zero results have separate storage.
    EXPECT_NE(magnitudeZero().data(), magnitudeZero().data());
}

TEST(Magnitude, ZeroTestAndComparisonReadValuesNotArrays) {
    EXPECT_TRUE(magnitudeIsZero(Magnitude{}));
    EXPECT_TRUE(magnitudeIsZero(Magnitude{0, 0}));
    EXPECT_FALSE(magnitudeIsZero(Magnitude{0, 1}));
    // Comparison reads values, not lengths. {5, 0} equals {5}, {0, 1} (10000) beats {9999}, and
    // {1, 2} (20001) beats {2, 1} (10002) because the highest limb decides.
    const std::vector<std::tuple<Magnitude, Magnitude, int>> cases = {
        {{5, 0}, {5}, 0},       {{}, {0}, 0},          {{0, 1}, {9999}, 1}, {{1, 2}, {2, 1}, 1},
        {{2, 1}, {1, 2}, -1},   {{}, {1}, -1},         {{1}, {}, 1},        {{4, 4, 4}, {4, 4, 4, 0}, 0}};
    for (const auto& [left, right, expected] : cases) EXPECT_EQ(magnitudeCompare(left, right), expected);
}

TEST(Magnitude, AdditionCarriesAcrossLimbs) {
    // 9999 + 1 carries into a new limb, giving {0, 1}. A chain of 9999 limbs carries all the way
    // up.
    const std::vector<BinaryCase> cases = {
        {{9999}, {1}, {0, 1}}, {{9999, 9999}, {1}, {0, 0, 1}}, {{}, {}, {0}}, {{3, 0, 0}, {4}, {7}}};
    for (const auto& c : cases) EXPECT_EQ(magnitudeAdd(c.left, c.right), c.expected);
}

TEST(Magnitude, SubtractionBorrowsAcrossLimbs) {
    // 10000 - 1 borrows down to 9999, and high zero limbs in an operand do not matter.
    const std::vector<BinaryCase> cases = {
        {{0, 1}, {1}, {9999}}, {{0, 0, 1}, {1}, {9999, 9999}}, {{5}, {5}, {0}}, {{7}, {5, 0, 0}, {2}}};
    for (const auto& c : cases) EXPECT_EQ(magnitudeSubtract(c.left, c.right), c.expected);
}

TEST(Magnitude, SubtractingALargerValueIsAFault) {
    // A magnitude cannot be negative, so a larger subtrahend throws a Fault instead of returning a
    // value.
    EXPECT_THROW(magnitudeSubtract(Magnitude{5}, Magnitude{6}), Fault);
    EXPECT_THROW(magnitudeSubtract(Magnitude{5}, Magnitude{5, 1}), Fault);
}

TEST(Magnitude, FullProductCarries) {
    // 9999 * 9999 = 99980001, which splits into {1, 9998}. Zero operands in any spelling give {0}.
    const std::vector<BinaryCase> cases = {
        {{9999}, {9999}, {1, 9998}},     {{9999, 9999}, {9999, 9999}, {1, 0, 9998, 9999}},
        {{0, 1}, {0, 1}, {0, 0, 1}},     {{0, 0}, {7}, {0}},
        {{}, {7}, {0}},                  {{7}, {0}, {0}},
        {{2, 0}, {3}, {6}}};
    for (const auto& c : cases) EXPECT_EQ(magnitudeMultiply(c.left, c.right), c.expected);
}

TEST(Magnitude, SmallProductsAndShift) {
    // The small multiplier can exceed a limb: 1 * 123456789 gives three limbs.
    // magnitudeMultiplyAddSmall(x, m, a) yields x * m + a, as in 12 * 10 + 3 = 123 and 5 * 0 +
    // 12345 = {2345, 1}. magnitudeShiftAdd places its limb below the shifted value, so {3, 2} with
    // 7 gives {7, 3, 2}, and a zero value gains no leading zero.
    EXPECT_EQ(magnitudeMultiplySmall(Magnitude{7}, 0), (Magnitude{0}));
    EXPECT_EQ(magnitudeMultiplySmall(Magnitude{}, 5), (Magnitude{0}));
    EXPECT_EQ(magnitudeMultiplySmall(Magnitude{5, 0}, 3), (Magnitude{15}));
    EXPECT_EQ(magnitudeMultiplySmall(Magnitude{5000}, 10), (Magnitude{0, 5}));
    EXPECT_EQ(magnitudeMultiplySmall(Magnitude{9999, 9999}, 9999), (Magnitude{1, 9999, 9998}));
    EXPECT_EQ(magnitudeMultiplySmall(Magnitude{1}, 123456789), (Magnitude{6789, 2345, 1}));
    EXPECT_EQ(magnitudeMultiplyAddSmall(Magnitude{0}, 10, 7), (Magnitude{7}));
    EXPECT_EQ(magnitudeMultiplyAddSmall(Magnitude{12}, 10, 3), (Magnitude{123}));
    EXPECT_EQ(magnitudeMultiplyAddSmall(Magnitude{9999}, 1, 1), (Magnitude{0, 1}));
    EXPECT_EQ(magnitudeMultiplyAddSmall(Magnitude{9999, 9999}, 1, 1), (Magnitude{0, 0, 1}));
    EXPECT_EQ(magnitudeMultiplyAddSmall(Magnitude{5}, 0, 12345), (Magnitude{2345, 1}));
    EXPECT_EQ(magnitudeShiftAdd(Magnitude{3, 2}, 7), (Magnitude{7, 3, 2}));
    EXPECT_EQ(magnitudeShiftAdd(Magnitude{0}, 7), (Magnitude{7}));
    EXPECT_EQ(magnitudeShiftAdd(Magnitude{}, 7), (Magnitude{7}));
    EXPECT_EQ(magnitudeShiftAdd(Magnitude{0}, 0), (Magnitude{0}));
    EXPECT_EQ(magnitudeShiftAdd(Magnitude{1}, 0), (Magnitude{0, 1}));
}

TEST(Magnitude, ArgumentsOutsideTheirRangeAreFaults) {
    // Negative multipliers or addends, an INT64_MAX multiplier and a shift limb of 10000 (not
    // below the base) all throw a Fault.
    EXPECT_THROW(magnitudeMultiplySmall(Magnitude{1}, -1), Fault);
    EXPECT_THROW(magnitudeMultiplySmall(Magnitude{1}, INT64_MAX), Fault);
    EXPECT_THROW(magnitudeMultiplyAddSmall(Magnitude{1}, 1, -1), Fault);
    EXPECT_THROW(magnitudeShiftAdd(Magnitude{1}, 10000), Fault);
}

struct DivisionCase {
    Magnitude dividend;
    Magnitude divisor;
    Magnitude quotient;
    Magnitude remainder;
};

TEST(Magnitude, LongDivision) {
    // {1, 2} is 20001, and 20001 / 3 = 6667 exactly. {0, 0, 1} (10^8) divided by 99999999 gives 1
    // remainder 1.
    const std::vector<DivisionCase> cases = {
        {{}, {5}, {0}, {0}},
        {{5}, {7, 0, 0}, {0}, {5}},
        {{7}, {7}, {1}, {0}},
        {{1, 2}, {3}, {6667}, {0}},
        {{9998, 1}, {2}, {9999}, {0}},
        {{0, 0, 1}, {1}, {0, 0, 1}, {0}},
        {{0, 0, 1}, {9999, 9999}, {1}, {1}},
        // An estimated quotient limb one too large, corrected by adding the divisor back.
        {{3870, 6846, 1635, 3048}, {4977, 626, 3630}, {8396}, {6978, 6771, 3629}},
        {{3881, 5067, 8325, 5935}, {9999, 7489, 9381}, {6326}, {207, 3328, 9381}},
    };
    for (const auto& c : cases) {
        auto division = magnitudeDivide(c.dividend, c.divisor);
        ASSERT_TRUE(division.has_value());
        EXPECT_EQ(division->quotient, c.quotient);
        EXPECT_EQ(division->remainder, c.remainder);
    }
}

TEST(Magnitude, DivisionFailures) {
    for (const Magnitude& zero : {Magnitude{0}, Magnitude{0, 0}, Magnitude{}}) {
        // A zero divisor in any spelling is an error result rather than a throw, whether or not
        // the dividend is zero.
        EXPECT_EQ(magnitudeDivide(Magnitude{0}, zero).error(), "VKM121 noncanonical datum: division by zero");
        EXPECT_EQ(magnitudeDivide(Magnitude{4, 4}, zero).error(), "VKM121 noncanonical datum: division by zero");
    }
    // Exact division refuses a nonzero remainder and still reports zero divisors with the
    // division-by-zero text.
    EXPECT_EQ(magnitudeExactDivide(Magnitude{7}, Magnitude{2}).error(), "VKM121 noncanonical datum: non-exact division");
    EXPECT_EQ(magnitudeExactDivide(Magnitude{6}, Magnitude{0}).error(), "VKM121 noncanonical datum: division by zero");
    EXPECT_EQ(magnitudeExactDivide(Magnitude{6}, Magnitude{2}).value(), (Magnitude{3}));
}

TEST(Magnitude, GreatestCommonDivisor) {
    const std::vector<BinaryCase> cases = {
        {{0}, {0}, {0}}, {{0}, {12}, {12}}, {{12}, {0}, {12}}, {{18}, {12}, {6}}, {{}, {0, 0}, {0}}};
    for (const auto& c : cases) EXPECT_EQ(magnitudeGcd(c.left, c.right).value(), c.expected);
}

}  // namespace
}  // namespace vesko::value
