/*
 * Checks eqvValue and equalValue on a table of read data and on hand-built objects. Cases cover
 * procedures, errors, cycles, and very long or very deep structures. Each top-level comparison
 * goes through the helper equal, which gives equalValue its own empty VisitedPairs set. Another
 * test inspects that set directly: equalValue adds one key per pair of heap objects it enters, and
 * treats a key that is already present as equal. Tests that link a vector to itself set the item
 * back to nil at the end so the objects can be freed.
 */
#include "primitives/equivalence.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "primitives/fresh_objects.hpp"
#include "test_values.hpp"

namespace vesko::primitives {
namespace {

using value::Value;

// Each call starts from an empty set, so no key left from an earlier comparison can make two
// objects count as equal.
bool equal(const Value& left, const Value& right) {
    VisitedPairs seen;
    return equalValue(left, right, seen);
}

TEST(Equivalence, TableOfEqvAndEqual) {
    testing::TestValues values;
    struct Case {
        const char* left;
        const char* right;
        bool eqv;
        bool equal;
    };
    // Each side is read separately, so heap objects on the two sides are distinct.
    const Case cases[] = {
        {"2", "2.0", false, false},
        {"1/2", "0.5", false, false},
        {"0.0", "0.0", true, true},
        {"0.0", "-0.0", false, false},
        {"1/2", "1/2", true, true},
        {"1/2", "1/3", false, false},
        {"123456789012345678901234567890", "123456789012345678901234567890", true, true},
        {"123456789012345678901234567890", "-123456789012345678901234567890", false, false},
        {"\"abc\"", "\"abc\"", false, true},
        {"\"abc\"", "\"ABC\"", false, false},
        {"a", "a", true, true},
        {"a", "b", false, false},
        {"a", "\"a\"", false, false},
        {"#\\a", "#\\a", true, true},
        {"()", "()", true, true},
        {"()", "#f", false, false},
        {"#t", "#t", true, true},
        {"#()", "#()", false, true},
        {"(1 2 3)", "(1 2 3)", false, true},
        {"(1 2)", "(1 2 3)", false, false},
        {"(1 2)", "#(1 2)", false, false},
        {"(1 . 2)", "(1 . 2)", false, true},
        {"(1 (2 #(3 \"x\")) . #u8(4))", "(1 (2 #(3 \"x\")) . #u8(4))", false, true},
        {"(1 (2 #(3 \"x\")) . #u8(4))", "(1 (2 #(3 \"y\")) . #u8(4))", false, false},
        {"#u8(1 2 3)", "#u8(1 2 3)", false, true},
        {"#u8(1 2 3)", "#u8(1 2 4)", false, false},
        {"#u8(1 2)", "#u8(1 2 3)", false, false},
        {"#(1 2.0)", "#(1 2)", false, false},
    };
    // For example, "abc" against "abc" is not eqv because the two strings are separate objects,
    // but they are equal because their contents match.
    for (const Case& c : cases) {
        Value left = values.datum(c.left);
        Value right = values.datum(c.right);
        EXPECT_EQ(eqvValue(left, right), c.eqv) << c.left << " eqv " << c.right;
        EXPECT_EQ(equal(left, right), c.equal) << c.left << " equal " << c.right;
        // Checking both argument orders shows that equal gives the same answer either way round.
        EXPECT_EQ(equal(right, left), c.equal) << c.right << " equal " << c.left;
        // A value is always eqv to itself, even in rows where a separately read copy is not.
        EXPECT_TRUE(eqvValue(left, left)) << c.left;
    }
}

// Procedures and continuations compare by kind and by the number they carry. So closure 8 equals
// closure 8, but it does not equal continuation 8.
TEST(Equivalence, ProceduresContinuationsAndErrorsByWhatTheyName) {
    EXPECT_TRUE(eqvValue(value::primitiveValue(3), value::primitiveValue(3)));
    EXPECT_FALSE(eqvValue(value::primitiveValue(3), value::primitiveValue(4)));
    EXPECT_TRUE(equal(value::closureValue(8), value::closureValue(8)));
    EXPECT_FALSE(equal(value::closureValue(8), value::closureValue(9)));
    EXPECT_FALSE(equal(value::closureValue(8), value::continuationValue(8)));
    EXPECT_TRUE(eqvValue(value::continuationValue(2), value::continuationValue(2)));
    Value error = value::errorDatum({4, "E300", "m", {}});
    Value twin = value::errorDatum({5, "E300", "m", {}});
    EXPECT_TRUE(equal(error, error));
    // These two errors differ only in their first field (4 against 5), and that is enough to make
    // them unequal.
    EXPECT_FALSE(equal(error, twin));
}

TEST(Equivalence, MutableAndReadVectorsCompareByItems) {
    testing::TestValues values;
    Value read = values.datum("#(1 \"a\")");
    Value built = freshVector({value::intValue(testing::integer("1")), freshString("a", values.identities)}, true,
                              values.identities);
    // The mutable flag differs between the read vector and the built one, yet they compare equal
    // item by item.
    EXPECT_TRUE(equal(read, built));
}

TEST(Equivalence, VisitedSetHoldsOneKeyPerEnteredPairOfObjects) {
    testing::TestValues values;
    Value left = values.datum("(1)");
    Value right = values.datum("(1)");
    VisitedPairs seen;
    EXPECT_TRUE(equalValue(left, right, seen));
    // Comparing (1) with (1) records one key, made of the tag 'p' and the two pair identities. The
    // integer items add no key.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen.contains({'p', left.asPair().identity, right.asPair().identity}));

    VisitedPairs none;
    EXPECT_TRUE(equalValue(left, left, none));
    // Comparing an object with itself leaves the set empty.
    EXPECT_TRUE(none.empty());

    // A key already present answers true for the objects it names.
    Value other = values.datum("(2)");
    VisitedPairs primed{{'p', left.asPair().identity, other.asPair().identity}};
    // (1) and (2) compare true here because the key for this pair of objects is already in the
    // set. Membership is therefore checked before the contents.
    EXPECT_TRUE(equalValue(left, other, primed));
}

TEST(Equivalence, SelfContainingVectorsTerminate) {
    testing::TestValues values;
    Value v = freshVector({value::nilValue(), value::intValue(testing::integer("1"))}, true, values.identities);
    Value w = freshVector({value::nilValue(), value::intValue(testing::integer("1"))}, true, values.identities);
    // Each vector now holds itself at index 0. When the comparison comes back to the pair (v, w),
    // it finds that pair's key and stops.
    value::replaceVectorItem(v, 0, v);
    value::replaceVectorItem(w, 0, w);
    EXPECT_TRUE(equal(v, w));
    // Changing only item 1 makes the vectors unequal, even though their cycles still match.
    value::replaceVectorItem(w, 1, value::intValue(testing::integer("2")));
    EXPECT_FALSE(equal(v, w));
    // Break the cycles so that the objects are freed.
    value::replaceVectorItem(v, 0, value::nilValue());
    value::replaceVectorItem(w, 0, value::nilValue());
}

TEST(Equivalence, MutuallyCyclicStructuresThroughPairsTerminate) {
    // v = #((1 . v)) and w = #((1 . w)): the cycle runs through a pair inside a vector.
    testing::TestValues values;
    Value v = freshVector({value::nilValue()}, true, values.identities);
    Value w = freshVector({value::nilValue()}, true, values.identities);
    value::replaceVectorItem(v, 0, freshPair(value::intValue(testing::integer("1")), v, values.identities));
    value::replaceVectorItem(w, 0, freshPair(value::intValue(testing::integer("1")), w, values.identities));
    // The comparison enters the vector pair, then the inner pair, and then reaches (v, w) again
    // through the cdr, where the recorded key ends the loop.
    EXPECT_TRUE(equal(v, w));
    value::replaceVectorItem(v, 0, value::nilValue());
    value::replaceVectorItem(w, 0, value::nilValue());
}

// Ordinary data of any size gets an answer: no depth or size stops the comparison.
TEST(Equivalence, LongListsAndDeepNestingAreComparedIteratively) {
    value::IdentityCounter identities;
    // Far deeper than a native stack of 8 MiB could follow by recursion.
    constexpr int size = 300'000;
    auto longList = [&](int last) {
        Value list = freshPair(value::intValue(value::guestIntFromInt(last)), value::nilValue(), identities);
        // The list is 299,999 copies of #\x followed by the given integer. The two lists differ
        // only in their last element, so the comparison has to walk to the end.
        for (int index = 1; index < size; ++index) list = freshPair(value::charValue('x'), list, identities);
        return list;
    };
    EXPECT_TRUE(equal(longList(1), longList(1)));
    EXPECT_FALSE(equal(longList(1), longList(2)));

    auto deepVectors = [&](char innermost) {
        Value nested = value::charValue(innermost);
        // Every level wraps the previous value in a one-item vector, which gives 300,000 levels
        // around a single character.
        for (int index = 0; index < size; ++index) nested = freshVector({nested}, true, identities);
        return nested;
    };
    EXPECT_TRUE(equal(deepVectors('a'), deepVectors('a')));
    EXPECT_FALSE(equal(deepVectors('a'), deepVectors('b')));
}

TEST(Equivalence, LargeBytevectorsAreComparedWhole) {
    value::IdentityCounter identities;
    std::vector<std::uint8_t> bytes(300'000, 7);
    Value left = freshBytevector(bytes, identities);
    Value same = freshBytevector(bytes, identities);
    bytes.back() = 8;
    // Only the last byte differs, so no prefix of the bytevectors can decide the answer.
    Value lastDiffers = freshBytevector(bytes, identities);
    EXPECT_TRUE(equal(left, same));
    EXPECT_FALSE(equal(left, lastDiffers));
}

}  // namespace
}  // namespace vesko::primitives
