// Values built directly (not read) through the writer: the text of every variant, nesting far
// beyond the reader's limit, the byte budget and values that contain themselves.
#include "value/datum_writer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "value/datum_list_builder.hpp"

namespace vesko::value {
namespace {

Value integer(std::int64_t value) { return intValue(guestIntFromInt(value)); }
// Every pair, vector and string built directly is given identity 1; IdentitiesNeverShow checks
// that identities do not affect the text.
Value pair(Value car, Value cdr) { return pairDatum(PairValue{1, std::move(car), std::move(cdr)}); }
// Vectors default to immutable; the cycle tests pass true so that replaceVectorItem can later
// change them.
Value vector(std::vector<Value> items, bool mutable_ = false) {
    return vectorDatum(VectorValue{1, std::move(items), mutable_});
}
// Uses a fresh counter on each call, so the identities drawn in different calls overlap.
Value list(std::vector<Value> items) {
    IdentityCounter identities;
    return listValue(items, identities);
}
Value string(std::string text) { return stringDatum(StringValue{1, std::move(text)}); }

// Symbols are written raw, including "a b" and the empty symbol. Strings escape only the quote,
// the backslash, \n, \r and \t, and write NUL, ESC, DEL and UTF-8 bytes as they are; the
// length-taking constructors keep the NUL. Every kind of procedure prints the same, and an error
// value hides its fields.
TEST(DatumWriter, TextOfEveryVariant) {
    const struct {
        Value value;
        std::string text;
    } cases[] = {
        {boolValue(true), "#t"},
        {boolValue(false), "#f"},
        {integer(-42), "-42"},
        {realValue(3.0), "3.0"},
        {realValue(-0.0), "-0.0"},
        {charValue('a'), "#\\a"},
        {charValue(10), "#\\newline"},
        {symbolValue("a b"), "a b"},
        {symbolValue(""), ""},
        {nilValue(), "()"},
        {list({integer(1)}), "(1)"},
        {list({nilValue()}), "(())"},
        {pair(integer(1), integer(2)), "(1 . 2)"},
        {pair(integer(1), pair(integer(2), integer(3))), "(1 2 . 3)"},
        {pair(integer(1), vector({integer(2)})), "(1 . #(2))"},
        {list({list({integer(1)}), integer(2)}), "((1) 2)"},
        {vector({}), "#()"},
        {vector({integer(1)}), "#(1)"},
        {vector({vector({}), nilValue()}), "#(#() ())"},
        {bytevectorDatum(BytevectorValue{1, {}}), "#u8()"},
        {bytevectorDatum(BytevectorValue{1, {0, 255, 16}}), "#u8(0 255 16)"},
        {string(""), "\"\""},
        {string("a\"b"), "\"a\\\"b\""},
        {string("\\"), "\"\\\\\""},
        {string("\n\r\t"), "\"\\n\\r\\t\""},
        {string(std::string("\0\x1B\x7F\xC3\xA9", 5)), std::string("\"\0\x1B\x7F\xC3\xA9\"", 7)},
        {primitiveValue(3), "#<procedure>"},
        {closureValue(0), "#<procedure>"},
        {continuationValue(2), "#<procedure>"},
        {errorDatum(ErrorValue{1, "E330", "boom", {integer(1)}}), "#<error-object>"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(renderValue(value), text);
}

TEST(DatumWriter, IdentitiesNeverShow) {
    IdentityCounter first{1};
    IdentityCounter second{500};
    const std::vector<Value> items = {string("x"), integer(2)};
    EXPECT_EQ(renderValue(listValue(items, first)), renderValue(listValue(items, second)));
}

TEST(DatumWriter, LongListsAndDeepNestingUseNoNativeRecursion) {
    // 200000 levels, written without native recursion, are far past the reader's limit of 1024.
    constexpr std::size_t depth = 200'000;
    Value nested = nilValue();
    for (std::size_t level = 0; level < depth; ++level) nested = list({std::move(nested)});
    const std::string text = renderValue(nested);
    EXPECT_EQ(text, std::string(depth + 1, '(') + std::string(depth + 1, ')'));

    Value vectors = vector({});
    for (std::size_t level = 0; level < depth; ++level) vectors = vector({std::move(vectors)});
    // Each vector level writes "#(" and ")", 3 bytes, and there are depth + 1 vectors including
    // the innermost "#()".
    EXPECT_EQ(renderValue(vectors).size(), 3 * (depth + 1));

    Value tails = integer(0);
    for (std::size_t level = 0; level < depth; ++level) tails = pair(integer(1), vector({std::move(tails)}));
    // Each level adds "(1 . #(" and "))", 9 bytes, and the innermost "0" adds 1.
    EXPECT_EQ(renderValue(tails).size(), 9 * depth + 1);

    std::vector<Value> elements(depth, integer(7));
    // The text is 200000 digits, 199999 spaces and 2 parens, which is 2 * depth + 1.
    EXPECT_EQ(renderValue(list(elements)).size(), 2 * depth + 1);
}

// A budget equal to the text length succeeds and one byte less fails; a budget of 0 fails even for
// a non-empty text.
TEST(DatumWriter, BudgetIsInclusiveAndStopsLongTexts) {
    const Value value = list({integer(1), string("ab")});  // (1 "ab") is 8 bytes
    EXPECT_EQ(renderValueWithin(value, 8).value(), "(1 \"ab\")");
    EXPECT_FALSE(renderValueWithin(value, 7).has_value());
    EXPECT_FALSE(renderValueWithin(value, 0).has_value());
    EXPECT_EQ(renderValueWithin(nilValue(), 2).value(), "()");
}

TEST(DatumWriter, SharedStructureIsWrittenInFullButStopsAtTheBudget) {
    // Each level doubles the text: 2^40 copies of the innermost vector would never fit.
    Value shared = vector({integer(1)});
    for (int level = 0; level < 40; ++level) shared = vector({shared, shared});
    // Shared subvalues are written again at each use, so the writer does not emit the 2^40 leaves;
    // it stops once the 1 MiB budget is passed.
    EXPECT_FALSE(renderValueWithin(shared, 1 << 20).has_value());
    Value small = vector({integer(1)});
    small = vector({small, small});
    EXPECT_EQ(renderValue(small), "#(#(1) #(1))");
}

TEST(DatumWriter, ValueContainingItselfIsOverAnyBudget) {
    const Value direct = vector({integer(1), integer(2)}, true);
    // The vector object is changed through a const Value, so `direct` now holds itself as its
    // second item.
    replaceVectorItem(direct, 1, direct);
    EXPECT_FALSE(renderValueWithin(direct, 1 << 30).has_value());

    const Value outer = vector({nilValue()}, true);
    // This cycle runs through a list and a second vector before it reaches `outer` again.
    const Value throughList = list({integer(1), vector({outer})});
    replaceVectorItem(outer, 0, throughList);
    EXPECT_FALSE(renderValueWithin(outer, 1 << 30).has_value());
    // Without a budget, a cyclic value throws Fault instead of returning.
    EXPECT_THROW(renderValue(outer), Fault);

    // Break the cycles so the reference-counted objects are freed.
    replaceVectorItem(direct, 1, nilValue());
    replaceVectorItem(outer, 0, nilValue());
}

TEST(DatumWriter, SameVectorTwiceSideBySideIsNoCycle) {
    const Value inner = vector({integer(5)});
    // The same vector appearing twice side by side, and once more inside another vector, is not a
    // cycle because none of them contains itself.
    EXPECT_EQ(renderValue(list({inner, inner, vector({inner})})), "(#(5) #(5) #(#(5)))");
}

TEST(GuestListBuilder, BuildsPairsLastFirstFromTheCallersCounter) {
    IdentityCounter identities{7};
    const std::vector<Value> symbols = {symbolValue("a"), symbolValue("b"), symbolValue("c")};
    const Value built = listValue(symbols, identities);
    // Three pairs draw 7, 8 and 9. The last pair is built first and gets 7, and the head gets 9.
    EXPECT_EQ(identities.next, 10);
    EXPECT_EQ(built.asPair().identity, 9);
    EXPECT_EQ(built.asPair().cdr.asPair().identity, 8);
    EXPECT_EQ(built.asPair().cdr.asPair().cdr.asPair().identity, 7);
    EXPECT_EQ(renderValue(built), "(a b c)");

    IdentityCounter unchanged{3};
    // An empty input gives nil and draws no identity.
    EXPECT_EQ(listValue({}, unchanged).kind(), ValueKind::NilValue);
    EXPECT_EQ(unchanged.next, 3);

    IdentityCounter single{5};
    const std::vector<Value> one = {integer(1)};
    EXPECT_EQ(listValue(one, single).asPair().identity, 5);
    EXPECT_EQ(single.next, 6);

    const std::vector<Value> nested = {integer(1), list({integer(2), integer(3)})};
    // The inner list was built by the helper with its own counter; only the outer pairs draw from
    // `single`.
    EXPECT_EQ(renderValue(listValue(nested, single)), "(1 (2 3))");
}

TEST(GuestListBuilder, OnlyFalseIsFalse) {
    EXPECT_FALSE(isTruthy(boolValue(false)));
    // The empty list, zero, the empty string, an empty vector and a procedure all count as true.
    for (const Value& value : {boolValue(true), nilValue(), integer(0), string(""), vector({}), primitiveValue(0)}) {
        EXPECT_TRUE(isTruthy(value));
    }
}

}  // namespace
}  // namespace vesko::value
