// The function and guard sections.
#include <gtest/gtest.h>

#include "bytecode/section_decoders.hpp"
#include "byte_builder.hpp"
#include "test_support.hpp"

namespace vesko::bytecode {
namespace {

using testing::ByteBuilder;
using testing::failsWith;
using testing::placed;

// A named payload paired with the exact failure text that decoding it must produce.
struct Case {
    const char* name;
    ByteBuilder payload;
    std::string expected;
};

// The default scope count 3 and binding count 5 are the exclusive upper bounds for the scope and
// binding indices in each row.
Result<std::vector<FunctionRow>> functions(const ByteBuilder& payload, std::size_t scopeCount = 3,
                                           std::size_t bindingCount = 5) {
    // The payload is decoded through the raw buffer and the section range that placed returns, not
    // from offset zero.
    const auto where = placed(payload);
    return decodeFunctions(where.raw, where.section, scopeCount, bindingCount);
}

// Row 0 up to its fixed list: id, scope 0, the fixed bindings.
ByteBuilder functionHead(std::initializer_list<std::uint32_t> fixed) { return ByteBuilder{}.u32(1).u32(0).u32(0).u32s(fixed); }

TEST(FunctionSection, DecodesRowsAsRead) {
    // A count of zero gives an empty table.
    EXPECT_TRUE(functions(ByteBuilder{}.u32(0))->empty());
    // Each row is read as id, scope, fixed binding list, optional rest binding, capture list, then
    // block. Row 0's fixed list {3, 3, 1} repeats and falls, and is still accepted. Its block
    // 4294967295 is also accepted, because the block is not range-checked in this section.
    const auto table = functions(ByteBuilder{}
                                     .u32(2)
                                     .u32(0).u32(2).u32s({3, 3, 1}).optionalU32(3).u32s({0, 3}).u32(4294967295u)
                                     .u32(1).u32(0).u32s({}).optionalU32({}).u32s({}).u32(7));
    ASSERT_TRUE(table) << table.error();
    // The expected rows list the fields in the order they are read. Row 1 has an empty fixed list,
    // no rest binding and no captures.
    EXPECT_EQ(*table, (std::vector<FunctionRow>{{0, 2, {3, 3, 1}, 3, {0, 3}, 4294967295u}, {1, 0, {}, std::nullopt, {}, 7}}));
}

TEST(FunctionSection, FailuresInRowOrder) {
    // The cases follow field order and show which check wins. Reading the fixed list ends on
    // truncation at element 1 before element 0's value 9 is range-checked. A fixed index out of
    // range is reported before the missing rest presence byte. The capture list {9, 1} fails on
    // range before order. Unlike fixed bindings, captures must be strictly increasing. The
    // "repeated id" case gives row 1 the id 0, which breaks contiguity.
    const Case cases[] = {
        {"empty", ByteBuilder{}, "VKM101 function section: truncated function count"},
        {"count 100001", ByteBuilder{}.u32(100001), "VKM102 function section: function count exceeds 100000"},
        {"first id 1", ByteBuilder{}.u32(1).u32(1), "VKM114 function ids must be contiguous"},
        {"repeated id", ByteBuilder{}.u32(2).u32(0).u32(0).u32s({}).u8(0).u32s({}).u32(0).u32(0),
         "VKM114 function ids must be contiguous"},
        {"scope cut", ByteBuilder{}.u32(1).u32(0).raw({0}), "VKM101 function section: truncated function scope"},
        {"scope 7 of 3", ByteBuilder{}.u32(1).u32(0).u32(7), "VKM106 function scope: index 7 outside 0..3"},
        {"fixed count cut", ByteBuilder{}.u32(1).u32(0).u32(0), "VKM101 function section: truncated fixed argument count"},
        {"fixed count 100001", ByteBuilder{}.u32(1).u32(0).u32(0).u32(100001),
         "VKM102 function section: fixed argument count exceeds 100000"},
        {"fixed cut after bad element", ByteBuilder{}.u32(1).u32(0).u32(0).u32(2).u32(9),
         "VKM101 function section: truncated fixed argument[1]"},
        {"fixed out of range before rest cut", functionHead({1, 5}), "VKM106 fixed argument: index 5 outside 0..5"},
        {"rest presence cut", functionHead({}), "VKM101 function section: truncated rest argument presence"},
        {"rest presence 2", functionHead({}).u8(2), "VKM104 function section: invalid optional tag for rest argument"},
        {"rest cut", functionHead({}).u8(1).raw({0}), "VKM101 function section: truncated rest argument"},
        {"rest 5 of 5", functionHead({}).optionalU32(5), "VKM106 rest argument: index 5 outside 0..5"},
        {"capture count cut", functionHead({}).u8(0), "VKM101 function section: truncated capture count"},
        {"capture count 100001", functionHead({}).u8(0).u32(100001), "VKM102 function section: capture count exceeds 100000"},
        {"third capture cut", functionHead({}).u8(0).u32(3).u32(0).u32(1), "VKM101 function section: truncated capture[2]"},
        {"repeated capture", functionHead({}).u8(0).u32s({0, 0}).u32(0), "VKM114 captures must be sorted and unique"},
        {"falling captures", functionHead({}).u8(0).u32s({2, 1}).u32(0), "VKM114 captures must be sorted and unique"},
        {"range before order", functionHead({}).u8(0).u32s({9, 1}).u32(0), "VKM106 capture: index 9 outside 0..5"},
        {"block cut", functionHead({}).u8(0).u32s({}).raw({0, 0}), "VKM101 function section: truncated function block"},
        {"trailing byte", functionHead({}).u8(0).u32s({}).u32(0).u8(0), "VKM105 function section: trailing bytes"},
    };
    // Every case decodes with the default counts of 3 scopes and 5 bindings.
    for (const auto& c : cases) EXPECT_TRUE(failsWith(functions(c.payload), c.expected)) << c.name;
    // With zero scopes even scope 0 is out of range. The message shows the count as the exclusive
    // upper bound.
    EXPECT_TRUE(failsWith(functions(ByteBuilder{}.u32(1).u32(0).u32(0), 0), "VKM106 function scope: index 0 outside 0..0"));
    // Raising the binding count to 12 moves the bound: index 12 fails with "0..12".
    EXPECT_TRUE(failsWith(functions(functionHead({12}), 3, 12), "VKM106 fixed argument: index 12 outside 0..12"));
}

// The defaults are 4 scopes and 2 bindings. The guard's condition is checked against the binding
// count, as the "condition 2 of 2" case shows.
Result<std::vector<GuardRow>> guards(const ByteBuilder& payload, std::size_t scopeCount = 4, std::size_t bindingCount = 2) {
    const auto where = placed(payload);
    return decodeGuards(where.raw, where.section, scopeCount, bindingCount);
}

// Row 0 up to its protected block: id, scope 0, condition 0, protected block 9.
ByteBuilder guardHead() { return ByteBuilder{}.u32(1).u32(0).u32(0).u32(0).u32(9); }

TEST(GuardSection, DecodesRowsAsRead) {
    // An empty table decodes even when both counts are zero.
    EXPECT_TRUE(guards(ByteBuilder{}.u32(0), 0, 0)->empty());
    const auto shortest = guardHead().u32(0).u8(0);
    // The shortest row costs 16 bytes for id, scope, condition and protected block, 4 for the
    // clause count and 1 for the else presence: 21 bytes, after the 4-byte table count.
    EXPECT_EQ(shortest.size(), 4u + 21u);
    // Fields in order: id, scope, condition, protected block, clauses as (test, body) pairs, then
    // the optional else block.
    EXPECT_EQ(*guards(shortest), (std::vector<GuardRow>{{0, 0, 0, 9, {}, std::nullopt}}));
    // Both the protected block and the else block are 4294967295 and are accepted, so block
    // indices are not bounded here.
    const auto table = guards(ByteBuilder{}
                                  .u32(2)
                                  .u32(0).u32(3).u32(1).u32(4294967295u).u32(2).u32(5).u32(6).u32(7).u32(8).optionalU32(4294967295u)
                                  .u32(1).u32(0).u32(0).u32(0).u32(0).optionalU32({}));
    ASSERT_TRUE(table) << table.error();
    EXPECT_EQ(*table, (std::vector<GuardRow>{{0, 3, 1, 4294967295u, {{5, 6}, {7, 8}}, 4294967295u},
                                             {1, 0, 0, 0, {}, std::nullopt}}));
}

TEST(GuardSection, FailuresInRowOrder) {
    // A bad id is reported before the scope is read, and a bad scope before the condition. So a
    // later field never hides an earlier failure.
    const Case cases[] = {
        {"empty", ByteBuilder{}, "VKM101 guard section: truncated guard count"},
        {"count 100001", ByteBuilder{}.u32(100001), "VKM102 guard section: guard count exceeds 100000"},
        {"id cut", ByteBuilder{}.u32(1).raw({0}), "VKM101 guard section: truncated guard id"},
        {"first id 1, bad scope", ByteBuilder{}.u32(1).u32(1).u32(99), "VKM115 guard ids must be contiguous"},
        {"first id 1, then end", ByteBuilder{}.u32(1).u32(1), "VKM115 guard ids must be contiguous"},
        {"scope cut", ByteBuilder{}.u32(1).u32(0), "VKM101 guard section: truncated guard scope"},
        {"scope 4 of 4, bad condition", ByteBuilder{}.u32(1).u32(0).u32(4).u32(99), "VKM106 guard scope: index 4 outside 0..4"},
        {"condition cut", ByteBuilder{}.u32(1).u32(0).u32(3), "VKM101 guard section: truncated guard condition"},
        {"condition 2 of 2", ByteBuilder{}.u32(1).u32(0).u32(3).u32(2), "VKM106 guard condition: index 2 outside 0..2"},
        {"protected cut", ByteBuilder{}.u32(1).u32(0).u32(0).u32(1), "VKM101 guard section: truncated guard protected block"},
        {"clause count cut", guardHead(), "VKM101 guard section: truncated guard clause count"},
        {"clause count 100001", guardHead().u32(100001), "VKM102 guard section: guard clause count exceeds 100000"},
        {"test cut", guardHead().u32(1), "VKM101 guard section: truncated guard test block"},
        {"body cut", guardHead().u32(1).u32(0), "VKM101 guard section: truncated guard body block"},
        {"presence cut", guardHead().u32(0), "VKM101 guard section: truncated guard else block presence"},
        {"presence 2", guardHead().u32(0).u8(2), "VKM104 guard section: invalid optional tag for guard else block"},
        {"else cut", guardHead().u32(0).u8(1), "VKM101 guard section: truncated guard else block"},
        {"trailing byte", guardHead().u32(0).u8(0).u8(0), "VKM105 guard section: trailing bytes"},
    };
    for (const auto& c : cases) EXPECT_TRUE(failsWith(guards(c.payload), c.expected)) << c.name;
    // With zero scopes, scope 0 in guardHead is out of range.
    EXPECT_TRUE(failsWith(guards(guardHead(), 0), "VKM106 guard scope: index 0 outside 0..0"));
}

}  // namespace
}  // namespace vesko::bytecode
