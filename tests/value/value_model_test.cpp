// The guest value model: variants in order, shared payloads, the one change `vector-set!` makes,
// identities, and freeing structures of any length.
#include "value/value.hpp"

#include <gtest/gtest.h>

#include "guest_int_oracle.hpp"

namespace vesko::value {
namespace {

// Fixes the enum values of three variants, a 16-byte Value and an 8-byte GuestInt.
TEST(ValueModel, VariantsInDeclaredOrderAndSmallCopies) {
    EXPECT_EQ(static_cast<int>(ValueKind::BoolValue), 0);
    EXPECT_EQ(static_cast<int>(ValueKind::NilValue), 7);
    EXPECT_EQ(static_cast<int>(ValueKind::ErrorDatum), 14);
    EXPECT_EQ(sizeof(Value), 16u);
    EXPECT_EQ(sizeof(GuestInt), 8u);
}

// Each builder's accessor returns its payload unchanged. The four drawIdentity calls, starting at
// 1, leave the counter's next value at 5.
TEST(ValueModel, EachBuilderGivesItsVariantAndPayloadBack) {
    IdentityCounter identities;
    EXPECT_TRUE(boolValue(false).kind() == ValueKind::BoolValue && !boolValue(false).asBool());
    EXPECT_TRUE(guestIntEqual(intValue(guestIntFromInt(-42)).asInt(), guestIntFromInt(-42)));
    GuestInt big = testing::fromDecimal("123456789012345678901234567890");
    EXPECT_TRUE(guestIntEqual(intValue(big).asInt(), big));
    Value half = rationalValue(GuestRational{guestIntOne(), guestIntFromInt(2)});
    EXPECT_TRUE(guestIntEqual(half.asRational().denominator, guestIntFromInt(2)));
    EXPECT_TRUE(std::signbit(realValue(-0.0).asReal()));
    // 0x10FFFF is the highest Unicode code point.
    EXPECT_EQ(charValue(0x10FFFF).asChar(), 0x10FFFF);
    EXPECT_EQ(stringDatum({drawIdentity(identities), "héllo"}).asString().text, "héllo");
    EXPECT_EQ(symbolValue("lambda").asSymbol(), "lambda");
    EXPECT_EQ(nilValue().kind(), ValueKind::NilValue);
    Value pair = pairDatum({drawIdentity(identities), charValue(65), nilValue()});
    EXPECT_EQ(pair.asPair().car.asChar(), 65);
    EXPECT_EQ(bytevectorDatum({drawIdentity(identities), {0, 255}}).asBytevector().bytes[1], 255);
    EXPECT_EQ(primitiveValue(204).asPrimitive(), 204);
    EXPECT_EQ(closureValue(3).asClosure(), 3);
    EXPECT_EQ(continuationValue(4).asContinuation(), 4);
    Value error = errorDatum({drawIdentity(identities), "E330", "boom", {symbolValue("x")}});
    EXPECT_EQ(error.asError().code, "E330");
    EXPECT_EQ(error.asError().irritants[0].asSymbol(), "x");
    EXPECT_EQ(identities.next, 5);
}

// Reading another variant's payload throws a Fault whose message names the expected kind and the
// actual kind.
TEST(ValueModel, AskingForAnotherVariantsPayloadIsAFault) {
    try {
        (void)nilValue().asPair();
        FAIL() << "no fault";
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.message, "expected a PairDatum value, got NilValue");
    }
    EXPECT_THROW((void)intValue(guestIntZero()).asReal(), Fault);
}

// A copy and a pair's car share the vector payload, so one replaceVectorItem is seen through all
// three holders. The identity drawn first, 1, is unchanged.
TEST(ValueModel, VectorSetIsSeenThroughEveryHolder) {
    IdentityCounter identities;
    Value vector = vectorDatum({drawIdentity(identities), {intValue(guestIntOne()), boolValue(true)}, true});
    Value copy = vector;
    Value holder = pairDatum({drawIdentity(identities), vector, nilValue()});
    replaceVectorItem(copy, 1, symbolValue("new"));
    EXPECT_EQ(vector.asVector().items[1].asSymbol(), "new");
    EXPECT_EQ(holder.asPair().car.asVector().items[1].asSymbol(), "new");
    EXPECT_EQ(vector.asVector().identity, 1);
}

// A false third field makes the vector immutable, and a failed replacement leaves the item as it
// was. An index past the end also throws.
TEST(ValueModel, ImmutableVectorsCannotBeChanged) {
    Value quoted = vectorDatum({1, {boolValue(true)}, false});
    EXPECT_THROW(replaceVectorItem(quoted, 0, boolValue(false)), Fault);
    EXPECT_TRUE(quoted.asVector().items[0].asBool());
    Value built = vectorDatum({2, {boolValue(true)}, true});
    EXPECT_THROW(replaceVectorItem(built, 1, boolValue(false)), Fault);
}

// A fresh counter yields 1 and then 2, and next holds the value for the following draw.
TEST(ValueModel, IdentitiesArePostIncrementDraws) {
    IdentityCounter identities;
    EXPECT_EQ(drawIdentity(identities), 1);
    EXPECT_EQ(drawIdentity(identities), 2);
    EXPECT_EQ(identities.next, 3);
}

TEST(ValueModel, AssignmentKeepsAPayloadAliveWhileTakingFromIt) {
    // Replacing a list by its own tail frees the head pair only after the tail is taken.
    Value list = nilValue();
    // Pairs get identities 1, 2 and 3, so the head has identity 3 and its cdr has identity 2.
    for (int index = 0; index < 3; ++index) list = pairDatum({index + 1, intValue(guestIntFromInt(index)), list});
    Value tail = list.asPair().cdr;
    list = list.asPair().cdr;
    EXPECT_EQ(list.asPair().identity, 2);
    Value moved = std::move(list);
    // A Value that has been moved from reads as nil.
    EXPECT_EQ(list.kind(), ValueKind::NilValue);
    EXPECT_EQ(moved.asPair().identity, tail.asPair().identity);
}

// Chains of 2,000,000 pairs and 1,000,000 nested vectors are freed by assigning nil. Freeing them
// one frame per element would overflow the stack.
TEST(ValueModel, LongStructuresAreFreedWithoutDeepRecursion) {
    Value list = nilValue();
    for (std::int64_t index = 0; index < 2'000'000; ++index) {
        list = pairDatum({index + 1, stringDatum({0, "x"}), std::move(list)});
    }
    Value nested = nilValue();
    for (std::int64_t index = 0; index < 1'000'000; ++index) {
        nested = vectorDatum({index + 1, {std::move(nested)}, true});
    }
    list = nilValue();
    nested = nilValue();
    SUCCEED();
}

}  // namespace
}  // namespace vesko::value
