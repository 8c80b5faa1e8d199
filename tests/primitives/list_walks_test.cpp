/*
 * Checks properList, which collects a proper list's elements or fails with E312, and
 * listPredicate, which must agree with it. It also checks cxr, which applies the a and d letters
 * of an accessor name from right to left. Cycles are detected by repeated identities, and a list
 * of one million pairs is walked to show the walk does not recurse.
 */
#include "primitives/list_walks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "primitives/fresh_objects.hpp"
#include "test_values.hpp"

namespace vesko::primitives {
namespace {

using testing::describe;
using testing::failureOf;
using value::Value;

std::string elementsOf(const LeafResult<std::vector<Value>>& result) {
    if (!result) return failureOf(result);
    std::string out = "[";
    // Items are separated by a space only once something follows the opening bracket.
    for (const Value& item : *result) out += (out.size() > 1 ? " " : "") + testing::text(item);
    return out + "]";
}

TEST(ProperList, CollectsElementsOrNamesTheProblem) {
    testing::TestValues values;
    struct Case {
        const char* datum;
        std::string expected;
    };
    const Case cases[] = {
        {"()", "[]"},
        {"(1 2 3)", "[1 2 3]"},
        {"((a) #(b) \"c\")", "[(a) #(b) \"c\"]"},
        {"(1 2 . 3)", "E312 proper list required"},
        {"(1 . 2)", "E312 proper list required"},
        {"5", "E312 proper list required"},
        {"\"abc\"", "E312 proper list required"},
        {"#(1 2)", "E312 proper list required"},
    };
    for (const Case& c : cases) {
        Value list = values.datum(c.datum);
        EXPECT_EQ(elementsOf(properList(list)), c.expected) << c.datum;
        // listPredicate must be true exactly when properList succeeds. The expected text begins
        // with '[' in those rows.
        EXPECT_EQ(listPredicate(list), c.expected.front() == '[') << c.datum;
    }
}

TEST(ProperList, ElementsAreTheListsOwnObjects) {
    testing::TestValues values;
    Value list = values.datum("(\"a\" #(1))");
    LeafResult<std::vector<Value>> elements = properList(list);
    ASSERT_TRUE(elements);
    // The collected elements share identities with the cars of the list itself.
    EXPECT_EQ((*elements)[0].asString().identity, list.asPair().car.asString().identity);
    EXPECT_EQ((*elements)[1].asVector().identity, list.asPair().cdr.asPair().car.asVector().identity);
}

TEST(ProperList, RepeatedIdentityIsACycle) {
    // Objects from two counters can share an identity: the walk tests identities, not addresses.
    value::IdentityCounter first{5};
    // Both counters start at 5, so both pairs get identity 5. The walk reports a cycle even though
    // the list is finite.
    value::IdentityCounter second{5};
    Value tail = freshPair(value::charValue('b'), value::nilValue(), first);
    Value list = freshPair(value::charValue('a'), tail, second);
    EXPECT_EQ(failureOf(properList(list)), "E312 proper list required; cycle found");
    EXPECT_FALSE(listPredicate(list));
}

TEST(ProperList, WalksLongListsWithoutRecursion) {
    value::IdentityCounter identities;
    Value list = value::nilValue();
    constexpr int length = 1'000'000;
    for (int index = 0; index < length; ++index) list = freshPair(value::charValue('x'), list, identities);
    LeafResult<std::vector<Value>> elements = properList(list);
    ASSERT_TRUE(elements);
    EXPECT_EQ(elements->size(), static_cast<std::size_t>(length));
}

TEST(Cxr, FollowsLettersRightToLeft) {
    testing::TestValues values;
    value::IdentityCounter unused;
    struct Case {
        const char* name;
        const char* datum;
        std::string expected;
    };
    // For example, cadddr reads its letters right to left: three cdrs, then a car, so (1 2 3 4)
    // gives 4. A failure names the whole accessor. For cadr of (1), the cdr gives () and the car
    // of () then fails.
    const Case cases[] = {
        {"cadr", "(1 2 3)", "2"},
        {"cddr", "(1 2)", "()"},
        {"car", "((a) b)", "(a)"},
        {"cdr", "(1 . 2)", "2"},
        {"caar", "((a) b)", "a"},
        {"cdddr", "(1 2 3 4)", "(4)"},
        {"cadddr", "(1 2 3 4)", "4"},
        {"car", "()", "fail E312 car: pair required"},
        {"cadr", "(1)", "fail E312 cadr: pair required"},
        {"caddr", "(1 2)", "fail E312 caddr: pair required"},
        {"cdr", "#(1)", "fail E312 cdr: pair required"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(cxr(c.name, values.datum(c.datum), unused)), c.expected) << c.name << " " << c.datum;
    }
    // next is still 1 afterwards, so none of the cxr calls created an object.
    EXPECT_EQ(unused.next, 1);
}

}  // namespace
}  // namespace vesko::primitives
