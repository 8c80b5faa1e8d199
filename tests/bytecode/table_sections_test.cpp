// The anchor, binding and global sections.
#include <gtest/gtest.h>

#include "bytecode/section_decoders.hpp"
#include "byte_builder.hpp"
#include "test_support.hpp"

namespace vesko::bytecode {
namespace {

using testing::ByteBuilder;
using testing::failsWith;
using testing::placed;

// One failure case: a name printed when it fails, the payload, and the exact expected error.
struct Case {
    const char* name;
    ByteBuilder payload;
    std::string expected;
};

Result<std::vector<Anchor>> anchors(const ByteBuilder& payload) {
    const auto where = placed(payload);
    return decodeAnchors(where.raw, where.section);
}

// Writes the count and then a line and a column per row, exactly as given, so zero, repeated or
// descending rows can be built to test failures.
ByteBuilder anchorRows(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> rows) {
    ByteBuilder payload;
    payload.u32(static_cast<std::uint32_t>(rows.size()));
    for (const auto& [line, column] : rows) payload.u32(line).u32(column);
    return payload;
}

TEST(AnchorSection, DecodesAscendingPositions) {
    EXPECT_TRUE(anchors(ByteBuilder{}.u32(0))->empty());
    // Rows must rise by line and then by column; the largest u32 values are accepted, so positions
    // have no upper bound.
    EXPECT_EQ(*anchors(anchorRows({{1, 1}, {3, 9}, {4, 1}, {4294967295u, 4294967295u}})),
              (std::vector<Anchor>{{1, 1}, {3, 9}, {4, 1}, {4294967295u, 4294967295u}}));
}

TEST(AnchorSection, Failures) {
    const std::string positive = "VKM110 anchors must be positive and one-based";
    const std::string sorted = "VKM110 anchors must be sorted and unique";
    // "zero before order" shows that each row is checked for zero before it is compared with the
    // one before it. The two cut cases stop two bytes into the line and the column.
    const Case cases[] = {
        {"empty", ByteBuilder{}, "VKM101 anchor section: truncated anchor count"},
        {"count 100001", ByteBuilder{}.u32(100001), "VKM102 anchor section: anchor count exceeds 100000"},
        {"zero line", anchorRows({{0, 5}}), positive},
        {"zero column", anchorRows({{5, 0}}), positive},
        {"equal rows", anchorRows({{3, 4}, {3, 4}}), sorted},
        {"smaller column", anchorRows({{3, 9}, {3, 2}}), sorted},
        {"smaller line", anchorRows({{4, 1}, {3, 9}}), sorted},
        {"zero before order", anchorRows({{5, 5}, {0, 7}}), positive},
        {"line cut", ByteBuilder{}.u32(2).u32(1).u32(1).raw({0, 0}), "VKM101 anchor section: truncated anchor line"},
        {"column cut", ByteBuilder{}.u32(2).u32(1).u32(1).raw({0, 0, 0, 2, 0, 0}),
         "VKM101 anchor section: truncated anchor column"},
        // Rows beyond the count are never decoded, only found by the end test.
        {"extra valid row", ByteBuilder{}.u32(1).u32(1).u32(1).u32(2).u32(2), "VKM105 anchor section: trailing bytes"},
        {"extra zero row", ByteBuilder{}.u32(1).u32(1).u32(1).u32(0).u32(0), "VKM105 anchor section: trailing bytes"},
    };
    // The case name is printed with each failed check.
    for (const auto& c : cases) EXPECT_TRUE(failsWith(anchors(c.payload), c.expected)) << c.name;
}

// A table of exactly 100000 rows is accepted while the count 100001 is refused. The rows (i, 1)
// rise by line only.
TEST(AnchorSection, FullTableOfLimitIsAccepted) {
    ByteBuilder payload;
    payload.u32(100000);
    for (std::uint32_t i = 1; i <= 100000; ++i) payload.u32(i).u32(1);
    EXPECT_EQ(anchors(payload)->size(), 100000u);
}

// With five strings, valid indices are 0 to 4, and errors print the range as "0..5".
const std::vector<std::string> fiveStrings = {"a", "b", "x", "y", "z"};

Result<std::vector<Binding>> bindings(const ByteBuilder& payload, const std::vector<std::string>& strings = fiveStrings) {
    const auto where = placed(payload);
    return decodeBindings(where.raw, where.section, strings);
}

TEST(BindingSection, DecodesUserAndTemporaryLabels) {
    EXPECT_TRUE(bindings(ByteBuilder{}.u32(0))->empty());
    // Rows are an id, a tag byte and a u32. Tag 0 reads a string index (2 is "x") and tag 1 reads
    // a raw temporary number. Two rows name "x", so user labels may repeat.
    const auto table = bindings(ByteBuilder{}.u32(3).u32(0).u8(0).u32(2).u32(1).u8(1).u32(4294967295u).u32(2).u8(0).u32(2));
    ASSERT_TRUE(table) << table.error();
    EXPECT_EQ(*table, (std::vector<Binding>{{0, UserLabel{"x"}}, {1, TempLabel{4294967295u}}, {2, UserLabel{"x"}}}));
}

TEST(BindingSection, Failures) {
    // "first id 1" has a bad tag byte 9 behind it, so the id is checked first. "tag 2 at end"
    // shows that a tag is refused before its value is read.
    const Case cases[] = {
        {"empty", ByteBuilder{}, "VKM101 binding section: truncated binding count"},
        {"count 100001", ByteBuilder{}.u32(100001), "VKM102 binding section: binding count exceeds 100000"},
        {"id cut", ByteBuilder{}.u32(1).raw({0, 0}), "VKM101 binding section: truncated binding id"},
        {"first id 1", ByteBuilder{}.u32(1).u32(1).u8(9), "VKM111 binding ids must be contiguous"},
        {"second id 0", ByteBuilder{}.u32(2).u32(0).u8(1).u32(0).u32(0), "VKM111 binding ids must be contiguous"},
        {"second id 2", ByteBuilder{}.u32(2).u32(0).u8(1).u32(0).u32(2), "VKM111 binding ids must be contiguous"},
        {"tag cut", ByteBuilder{}.u32(1).u32(0), "VKM101 binding section: truncated binding label tag"},
        {"tag 2 at end", ByteBuilder{}.u32(1).u32(0).u8(2), "VKM111 unknown binding label tag"},
        {"tag 255", ByteBuilder{}.u32(1).u32(0).u8(255).u32(0), "VKM111 unknown binding label tag"},
        {"string cut", ByteBuilder{}.u32(1).u32(0).u8(0).raw({0, 9}), "VKM101 binding section: truncated binding label string"},
        {"temporary cut", ByteBuilder{}.u32(1).u32(0).u8(1).raw({0, 9}),
         "VKM101 binding section: truncated temporary binding label"},
        {"string 5 of 5", ByteBuilder{}.u32(1).u32(0).u8(0).u32(5), "VKM106 binding label string: index 5 outside 0..5"},
        {"string 4294967295", ByteBuilder{}.u32(1).u32(0).u8(0).u32(4294967295u),
         "VKM106 binding label string: index 4294967295 outside 0..5"},
        {"trailing byte", ByteBuilder{}.u32(0).u8(0), "VKM105 binding section: trailing bytes"},
    };
    for (const auto& c : cases) EXPECT_TRUE(failsWith(bindings(c.payload), c.expected)) << c.name;
    // With no strings, any user label index is out of range.
    EXPECT_TRUE(failsWith(bindings(ByteBuilder{}.u32(1).u32(0).u8(0).u32(0), {}), "VKM106 binding label string: index 0 outside 0..0"));
}

Result<std::vector<Global>> globals(const ByteBuilder& payload, const std::vector<std::string>& strings = fiveStrings) {
    const auto where = placed(payload);
    return decodeGlobals(where.raw, where.section, strings);
}

TEST(GlobalSection, DecodesRows) {
    EXPECT_TRUE(globals(ByteBuilder{}.u32(0))->empty());
    // Each row is id, name index and an optional primitive. 204 and 0 are accepted, and names 0,
    // 2, 4 rise strictly.
    const auto table = globals(ByteBuilder{}.u32(3).u32(0).u32(0).optionalU32(204).u32(1).u32(2).optionalU32({}).u32(2).u32(4).optionalU32(0));
    ASSERT_TRUE(table) << table.error();
    EXPECT_EQ(*table, (std::vector<Global>{{0, 0, 204}, {1, 2, std::nullopt}, {2, 4, 0}}));
}

TEST(GlobalSection, FailuresInRowOrder) {
    // "large count, short payload" shows that the count is not measured against the bytes left;
    // reading simply stops at the first missing id. The name index is range-checked before it is
    // compared with the previous one. 205 is refused while 204 passes.
    const Case cases[] = {
        {"empty", ByteBuilder{}, "VKM101 global section: truncated global count"},
        {"count 100001", ByteBuilder{}.u32(100001), "VKM102 global section: global count exceeds 100000"},
        {"large count, short payload", ByteBuilder{}.u32(50000), "VKM101 global section: truncated global id"},
        {"id wrong then end", ByteBuilder{}.u32(1).u32(7), "VKM112 global ids must be contiguous"},
        {"name cut", ByteBuilder{}.u32(1).u32(0).raw({0}), "VKM101 global section: truncated global name"},
        {"name 5 of 5", ByteBuilder{}.u32(1).u32(0).u32(5).u8(0), "VKM106 global name: index 5 outside 0..5"},
        {"same name", ByteBuilder{}.u32(2).u32(0).u32(1).u8(0).u32(1).u32(1).u8(0), "VKM112 global names must stay sorted"},
        {"lower name", ByteBuilder{}.u32(2).u32(0).u32(3).u8(0).u32(1).u32(1).u8(0), "VKM112 global names must stay sorted"},
        {"out of range and order", ByteBuilder{}.u32(2).u32(0).u32(3).u8(0).u32(1).u32(9).u8(0),
         "VKM106 global name: index 9 outside 0..5"},
        {"presence cut", ByteBuilder{}.u32(1).u32(0).u32(0), "VKM101 global section: truncated initial primitive presence"},
        {"presence 2", ByteBuilder{}.u32(1).u32(0).u32(0).u8(2), "VKM104 global section: invalid optional tag for initial primitive"},
        {"primitive cut", ByteBuilder{}.u32(1).u32(0).u32(0).u8(1).raw({0}), "VKM101 global section: truncated initial primitive"},
        {"primitive 205", ByteBuilder{}.u32(1).u32(0).u32(0).optionalU32(205), "VKM112 initial primitive outside the 205-row registry"},
        {"trailing byte", ByteBuilder{}.u32(0).u8(1), "VKM105 global section: trailing bytes"},
    };
    for (const auto& c : cases) EXPECT_TRUE(failsWith(globals(c.payload), c.expected)) << c.name;
    // With no strings, any name index is out of range.
    EXPECT_TRUE(failsWith(globals(ByteBuilder{}.u32(1).u32(0).u32(0).u8(0), {}), "VKM106 global name: index 0 outside 0..0"));
}

}  // namespace
}  // namespace vesko::bytecode
