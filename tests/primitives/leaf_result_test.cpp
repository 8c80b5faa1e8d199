/*
 * Checks arity and the LeafResult builders. arity either reports success or fails with E302 in one
 * of three message forms: an exact count, a lower bound only, or a range. none, one and warned
 * build successful calls. fail builds a failure holding the code and message it was given.
 */
#include "primitives/leaf_result.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "test_values.hpp"

namespace vesko::primitives {
namespace {

using testing::describe;
using testing::failureOf;

TEST(Arity, AcceptsAndRejectsWithTheThreeMessageForms) {
    struct Case {
        const char* name;
        std::int64_t got, minimum, maximum;
        std::string expected;
    };
    // A negative maximum, whether -1 or -5, means there is no upper bound, so INT64_MAX arguments
    // pass. When the minimum and maximum are equal, the message gives a single number.
    const Case cases[] = {
        {"list-tail", 3, 2, 2, "E302 list-tail: arity mismatch, expected 2, got 3"},
        {"list-tail", 2, 2, 2, "success"},
        {"-", 0, 1, -1, "E302 -: arity mismatch, expected at least 1, got 0"},
        {"-", 1, 1, -1, "success"},
        {"-", INT64_MAX, 1, -1, "success"},
        {"-", 0, 1, -5, "E302 -: arity mismatch, expected at least 1, got 0"},
        {"-", 7, 1, -5, "success"},
        {"make-vector", 0, 1, 2, "E302 make-vector: arity mismatch, expected 1 to 2, got 0"},
        {"make-vector", 3, 1, 2, "E302 make-vector: arity mismatch, expected 1 to 2, got 3"},
        {"make-vector", 1, 1, 2, "success"},
        {"make-vector", 2, 1, 2, "success"},
        {"newline", 0, 0, 0, "success"},
        {"newline", 1, 0, 0, "E302 newline: arity mismatch, expected 0, got 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf(arity(c.name, c.got, c.minimum, c.maximum)), c.expected)
            << c.name << " " << c.got << " " << c.minimum << " " << c.maximum;
    }
}

TEST(LeafResults, BuildExactlyWhatTheyAreGiven) {
    LeafCall empty = none();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->values.empty());
    EXPECT_FALSE(empty->warning);

    testing::TestValues values;
    value::Value vector = values.datum("#(1 2)");
    // Recording next before the call shows that wrapping a value in one takes no new identity.
    std::int64_t before = values.identities.next;
    LeafCall single = one(vector);
    ASSERT_TRUE(single);
    ASSERT_EQ(single->values.size(), 1u);
    EXPECT_EQ(single->values[0].asVector().identity, vector.asVector().identity);
    EXPECT_FALSE(single->warning);
    EXPECT_EQ(values.identities.next, before);

    EXPECT_EQ(describe(warned(value::boolValue(true), "W331 list-first: x")), "#t warning W331 list-first: x");

    // A failure keeps even an empty message exactly as it was given.
    LeafResult<int> failed = fail("E312", "");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), (LeafFailure{"E312", ""}));
    EXPECT_EQ(describe(fail("VKM243", "a: b")), "fail VKM243 a: b");
}

}  // namespace
}  // namespace vesko::primitives
