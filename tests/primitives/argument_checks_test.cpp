/*
 * Tests the argument checks used by primitives. Each typed check accepts one value variant and
 * otherwise fails with "E312 <name>: <kind> required". integerValue also takes reals with integral
 * values, and intFrom covers the full int64 range. boundedIndex checks kind before range and may
 * allow the end position, and divideInt truncates toward zero and reports division by zero.
 */
#include "primitives/argument_checks.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "test_values.hpp"
#include "value/canonical_number_text.hpp"

namespace vesko::primitives {
namespace {

using testing::failureOf;
using testing::integer;
using value::Value;

// Each row gives a datum and the expected result of the five checks. failureOf yields "success"
// when a check passes. The symbol abc and the real 2.0 are refused by every check, while the
// 30-digit integer passes exactInt.
TEST(TypedChecks, AcceptOneVariantAndNameTheRequirement) {
    testing::TestValues values;
    struct Case {
        const char* datum;
        std::string string, character, vector, bytevector, exact;
    };
    const std::string ok = "success";
    const Case cases[] = {
        {"\"abc\"", ok, "E312 f: character required", "E312 f: vector required", "E312 f: bytevector required",
         "E312 f: exact integer required"},
        {"abc", "E312 f: string required", "E312 f: character required", "E312 f: vector required",
         "E312 f: bytevector required", "E312 f: exact integer required"},
        {"#\\a", "E312 f: string required", ok, "E312 f: vector required", "E312 f: bytevector required",
         "E312 f: exact integer required"},
        {"#(1)", "E312 f: string required", "E312 f: character required", ok, "E312 f: bytevector required",
         "E312 f: exact integer required"},
        {"#u8(1)", "E312 f: string required", "E312 f: character required", "E312 f: vector required", ok,
         "E312 f: exact integer required"},
        {"2.0", "E312 f: string required", "E312 f: character required", "E312 f: vector required",
         "E312 f: bytevector required", "E312 f: exact integer required"},
        {"123456789012345678901234567890", "E312 f: string required", "E312 f: character required",
         "E312 f: vector required", "E312 f: bytevector required", ok},
    };
    for (const Case& c : cases) {
        Value argument = values.datum(c.datum);
        EXPECT_EQ(failureOf(stringArgument("f", argument)), c.string) << c.datum;
        EXPECT_EQ(failureOf(charArgument("f", argument)), c.character) << c.datum;
        EXPECT_EQ(failureOf(vectorArgument("f", argument)), c.vector) << c.datum;
        EXPECT_EQ(failureOf(bytevectorArgument("f", argument)), c.bytevector) << c.datum;
        EXPECT_EQ(failureOf(exactInt("f", argument)), c.exact) << c.datum;
    }
}

// Address equality shows that the string and vector checks return references to the argument's own
// payload, not to a copy. The character check yields the code 97 for 'a'. A vector built with
// vectorDatum is accepted as well as one read as a datum.
TEST(TypedChecks, ReturnTheArgumentsOwnPayload) {
    testing::TestValues values;
    Value string = values.datum("\"abc\"");
    EXPECT_EQ(&stringArgument("f", string)->get(), &string.asString());
    EXPECT_EQ(*charArgument("f", value::charValue('a')), 97);
    Value frozen = values.datum("#(1 2)");
    EXPECT_EQ(&vectorArgument("f", frozen)->get(), &frozen.asVector());
    value::IdentityCounter identities;
    Value open = value::vectorDatum({1, {}, true});
    EXPECT_TRUE(vectorArgument("f", open));
}

// Integral reals convert exactly: -0.0 gives 0, and the text 1e23 is first read as the nearest
// binary64, whose exact value 99999999999999991611392 is what comes out. Non-integral reals,
// rationals, strings and characters are refused with E312.
TEST(IntegerValue, TakesExactIntegersAndIntegralReals) {
    testing::TestValues values;
    struct Case {
        const char* datum;
        std::string expected;  // the integer's decimal text, or the failure
    };
    const Case cases[] = {
        {"2", "2"},
        {"-98765432109876543210", "-98765432109876543210"},
        {"2.0", "2"},
        {"-0.0", "0"},
        {"100000000000000000000.0", "100000000000000000000"},
        {"100000000000000000000000.0", "99999999999999991611392"},  // 1e23: its binary64 is not 10^23
        {"2.5", "E312 q: integer required"},
        {"1/2", "E312 q: integer required"},
        {"\"2\"", "E312 q: integer required"},
        {"#\\2", "E312 q: integer required"},
    };
    for (const Case& c : cases) {
        LeafResult<value::GuestInt> result = integerValue("q", values.datum(c.datum));
        EXPECT_EQ(result ? value::renderGuestInt(*result) : failureOf(result), c.expected) << c.datum;
    }
    // The zero from -0.0 carries no negative sign.
    EXPECT_FALSE(value::guestIntNegative(*integerValue("q", value::realValue(-0.0))));
}

// The extremes INT64_MIN and INT64_MAX round-trip through renderGuestInt to the same text as
// std::to_string.
TEST(IntFrom, CoversTheWholeMachineRange) {
    for (std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{10000}, INT64_MAX, INT64_MIN}) {
        EXPECT_EQ(value::renderGuestInt(intFrom(n)), std::to_string(n));
    }
}

// 2.0 fails the kind check even though 2 would be in range, and out-of-range indices of any size
// appear in full in the message. With allowEnd an index equal to the length is accepted: length 3
// takes 3 but not 4, and length 0 takes only 0.
TEST(BoundedIndex, ChecksKindThenRangeAndShowsTheIndexAsGiven) {
    testing::TestValues values;
    struct Case {
        const char* index;
        std::int64_t length;
        bool allowEnd;
        std::string expected;  // the index, or the failure
    };
    const Case cases[] = {
        {"0", 3, false, "0"},
        {"2", 3, false, "2"},
        {"3", 3, false, "E311 vector-ref: index 3 out of range (length 3)"},
        {"-1", 3, false, "E311 vector-ref: index -1 out of range (length 3)"},
        {"100000000000000000000", 3, false, "E311 vector-ref: index 100000000000000000000 out of range (length 3)"},
        {"-100000000000000000000", 3, true, "E311 vector-ref: index -100000000000000000000 out of range (length 3)"},
        {"2.0", 3, false, "E312 vector-ref: exact integer required"},
        {"\"1\"", 3, true, "E312 vector-ref: exact integer required"},
        {"3", 3, true, "3"},
        {"4", 3, true, "E311 vector-ref: index 4 out of range (length 3)"},
        {"0", 0, false, "E311 vector-ref: index 0 out of range (length 0)"},
        {"0", 0, true, "0"},
        {"1", 0, true, "E311 vector-ref: index 1 out of range (length 0)"},
    };
    for (const Case& c : cases) {
        LeafResult<std::int64_t> result = boundedIndex("vector-ref", values.datum(c.index), c.length, c.allowEnd);
        EXPECT_EQ(result ? std::to_string(*result) : failureOf(result), c.expected) << c.index;
    }
}

// The quotient truncates toward zero and the remainder takes the dividend's sign. For example, 7 /
// -2 gives -3 with remainder 1, since -3 × -2 + 1 = 7, and -7 / 2 gives -3 with remainder -1.
// Division by zero wraps "E313 division by zero" with the primitive's own E313 prefix.
TEST(DivideInt, TruncatesAndNamesTheDivisionByZero) {
    struct Case {
        const char* left;
        const char* right;
        std::string expected;
    };
    const Case cases[] = {
        {"7", "-2", "-3 1"},
        {"-7", "2", "-3 -1"},
        {"-7", "-2", "3 -1"},
        {"0", "5", "0 0"},
        {"7", "0", "E313 quotient: E313 division by zero"},
        {"123456789012345678901234567890", "-1000000000000", "-123456789012345678 901234567890"},
    };
    for (const Case& c : cases) {
        LeafResult<value::GuestIntDivision> result = divideInt("quotient", integer(c.left), integer(c.right));
        std::string got = result ? value::renderGuestInt(result->quotient) + " " + value::renderGuestInt(result->remainder)
                                 : failureOf(result);
        EXPECT_EQ(got, c.expected) << c.left << " / " << c.right;
    }
}

}  // namespace
}  // namespace vesko::primitives
