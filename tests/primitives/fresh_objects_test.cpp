/*
 * Checks the fresh-object builders. freshIdentity returns the counter's next value and advances it
 * by one. The string, pair, vector and bytevector builders each take one identity, in the order
 * they are called. Their payloads keep the given arguments and the vector's mutable flag.
 */
#include "primitives/fresh_objects.hpp"

#include <gtest/gtest.h>

#include "test_values.hpp"

namespace vesko::primitives {
namespace {

using value::Value;

TEST(FreshObjects, EachBuilderTakesTheNextIdentityOnce) {
    // The counter starts at 7, so the five calls receive identities 7 to 11 and next ends at 12.
    value::IdentityCounter identities{7};
    EXPECT_EQ(freshIdentity(identities), 7);
    EXPECT_EQ(identities.next, 8);

    Value text = freshString("", identities);
    Value pair = freshPair(value::charValue('a'), text, identities);
    Value vector = freshVector({}, false, identities);
    Value bytes = freshBytevector({}, identities);
    EXPECT_EQ(text.asString().identity, 8);
    EXPECT_EQ(pair.asPair().identity, 9);
    EXPECT_EQ(vector.asVector().identity, 10);
    EXPECT_EQ(bytes.asBytevector().identity, 11);
    EXPECT_EQ(identities.next, 12);
}

TEST(FreshObjects, PayloadsHoldTheArgumentsInOrder) {
    value::IdentityCounter identities;
    Value pair = freshPair(value::charValue('a'), value::boolValue(false), identities);
    EXPECT_EQ(testing::text(pair), "(#\\a . #f)");

    Value frozen = freshVector({value::charValue('x'), pair}, false, identities);
    Value open = freshVector({value::nilValue()}, true, identities);
    EXPECT_FALSE(frozen.asVector().mutable_);
    EXPECT_TRUE(open.asVector().mutable_);
    // The vector's second item carries the same identity as the pair that was passed in.
    EXPECT_EQ(frozen.asVector().items[1].asPair().identity, pair.asPair().identity);
    EXPECT_EQ(testing::text(frozen), "#(#\\x (#\\a . #f))");

    // Non-ASCII text survives the round trip through freshString and back to written form.
    EXPECT_EQ(testing::text(freshString("héllo", identities)), "\"héllo\"");
    EXPECT_EQ(testing::text(freshBytevector({0, 255, 7}, identities)), "#u8(0 255 7)");
}

}  // namespace
}  // namespace vesko::primitives
