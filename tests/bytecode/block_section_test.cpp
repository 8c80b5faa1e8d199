// Block roles, the instruction set and the block section.
#include <gtest/gtest.h>

#include "bytecode/section_decoders.hpp"
#include "byte_builder.hpp"
#include "test_support.hpp"

namespace vesko::bytecode {
namespace {

using testing::ByteBuilder;
using testing::failsWith;
using testing::placed;

// Runs `read` on a block-section cursor over `payload` placed inside other bytes.
template <class Read>
auto onBlockCursor(const ByteBuilder& payload, Read read) {
    // The payload sits behind three 0xAB bytes and ahead of sixteen 0xFF bytes, so a decoder that
    // read past the section's end would find bytes there instead of failing.
    const auto where = placed(payload);
    Cursor input = cursor(where.raw, where.section.start, where.section.end, "block section");
    auto result = read(input);
    // The offset is measured from the section start, so the second member counts only the payload
    // bytes the read consumed, not the junk before them.
    return std::pair{std::move(result), offset(input) - where.section.start};
}

// Each role is a tag byte followed by big-endian u32 ids: one id for tags 0, 1, 2 and 5, two ids
// for tags 3 and 4. For example, 0,0,1,0 after tag 2 reads as 256.
TEST(DecodeRole, VariantsFollowTags) {
    const struct {
        ByteBuilder bytes;
        BlockRole role;
    } cases[] = {
        {ByteBuilder{0, 0, 0, 0, 7}, RootRole{7}},
        {ByteBuilder{1, 0, 0, 0, 8}, FunctionRole{8}},
        {ByteBuilder{2, 0, 0, 1, 0}, GuardProtectedRole{256}},
        {ByteBuilder{3, 0, 0, 0, 2, 0, 0, 0, 1}, GuardTestRole{2, 1}},
        {ByteBuilder{4, 0, 0, 0, 2, 0, 0, 0, 1}, GuardBodyRole{2, 1}},
        {ByteBuilder{5, 0xFF, 0xFF, 0xFF, 0xFF}, GuardElseRole{4294967295u}},
    };
    for (const auto& c : cases) {
        const auto [role, consumed] = onBlockCursor(c.bytes, decodeRole);
        ASSERT_TRUE(role) << role.error();
        EXPECT_EQ(*role, c.role);
        // The variant index of the decoded role equals its tag byte, so the BlockRole alternatives
        // must stay in tag order 0 to 5.
        EXPECT_EQ(role->index(), c.bytes.bytes()[0]);
        // The decoder consumes exactly the tag and its ids and nothing after them.
        EXPECT_EQ(consumed, c.bytes.size());
    }
}

// Tags 6 and 255 are rejected as unknown, and a cut id is named after its role. These cases expect
// tag 3 with its second id cut to report the guard clause role id, and tag 4 with its first id cut
// to report the guard role id.
TEST(DecodeRole, Failures) {
    const struct {
        ByteBuilder bytes;
        std::string expected;
    } cases[] = {
        {ByteBuilder{}, "VKM101 block section: truncated block role"},
        {ByteBuilder{6, 0, 0, 0, 0}, "VKM116 unknown block role"},
        {ByteBuilder{255}, "VKM116 unknown block role"},
        {ByteBuilder{1}, "VKM101 block section: truncated function role id"},
        {ByteBuilder{0, 0}, "VKM101 block section: truncated root role id"},
        {ByteBuilder{3, 0, 0, 0, 1}, "VKM101 block section: truncated guard clause role id"},
        {ByteBuilder{4, 0, 0}, "VKM101 block section: truncated guard role id"},
    };
    for (const auto& c : cases) EXPECT_TRUE(failsWith(onBlockCursor(c.bytes, decodeRole).first, c.expected));
}

// Opcodes run from 1 to OPCODE_COUNT. decodeOp receives the opcode as an argument and reads only
// the operands, so the consumed count covers the operand bytes alone.
TEST(DecodeOp, EveryOpcodeReadsItsOperands) {
    for (std::uint32_t opcode = 1; opcode <= OPCODE_COUNT; ++opcode) {
        const OpcodeInfo& info = opcodeInfo(static_cast<Opcode>(opcode));
        ByteBuilder operands;
        Op expected{static_cast<Opcode>(opcode), 0, {}};
        if (info.shape != OperandShape::None) {
            // The operand 0xFFFFFFF0 plus the opcode differs per opcode and fills all four bytes,
            // so a value taken from the wrong offset or by a narrower read would not match. Opcode
            // 1, for instance, writes 0xFFFFFFF1.
            operands.u32(0xFFFFFFF0u + opcode);
            expected.operand = 0xFFFFFFF0u + opcode;
        }
        if (info.shape == OperandShape::ScopeAndTargets) {
            // u32s writes the count 3 before the targets 4, 0 and 4294967295. A ScopeAndTargets op
            // therefore reads its scope operand, then a target count, then each target.
            operands.u32s({4, 0, 4294967295u});
            expected.targets = {4, 0, 4294967295u};
        }
        const auto [op, consumed] = onBlockCursor(operands, [&](Cursor& input) { return decodeOp(input, opcode); });
        ASSERT_TRUE(op) << info.name << ": " << op.error();
        EXPECT_EQ(*op, expected) << info.name;
        // Opcodes are numbered from 1 but opIndex is zero-based, so opcode 1 has index 0.
        EXPECT_EQ(opIndex(*op), opcode - 1);
        EXPECT_EQ(consumed, operands.size()) << info.name;
    }
}

// Three bytes cannot hold the first u32 operand, so each opcode that takes one fails with its own
// label. Opcodes 6, 7, 16 and 22 are absent because they take no operand.
TEST(DecodeOp, OperandLabelsName) {
    const std::pair<std::uint32_t, const char*> labels[] = {
        {1, "constant operand"}, {2, "lexical operand"},   {3, "global operand"},      {4, "primitive operand"},
        {5, "function operand"}, {8, "value count"},       {9, "lexical operand"},     {10, "global operand"},
        {11, "lexical operand"}, {12, "global operand"},   {13, "scope operand"},      {14, "scope operand"},
        {15, "lexical operand"}, {17, "jump target"},      {18, "jump target"},        {19, "call argument count"},
        {20, "call argument count"}, {21, "guard operand"},
    };
    for (const auto& [opcode, label] : labels) {
        const auto [op, consumed] = onBlockCursor(ByteBuilder{0, 0, 0}, [&](Cursor& input) { return decodeOp(input, opcode); });
        EXPECT_TRUE(failsWith(op, std::string("VKM101 block section: truncated ") + label)) << opcode;
    }
}

TEST(DecodeOp, Failures) {
    const auto op = [](std::uint32_t opcode, const ByteBuilder& operands) {
        return onBlockCursor(operands, [&](Cursor& input) { return decodeOp(input, opcode); });
    };
    // Unknown opcodes, including 0 and 23 just past the last known one, are rejected before any
    // operand byte is read.
    for (const std::uint32_t unknown : {0u, 23u, 255u}) {
        const auto [result, consumed] = op(unknown, ByteBuilder{0, 0, 0, 0});
        EXPECT_TRUE(failsWith(result, "VKM117 unknown bytecode opcode " + std::to_string(unknown)));
        EXPECT_EQ(consumed, 0u);
    }
    EXPECT_TRUE(failsWith(op(13, ByteBuilder{}.u32(0)).first, "VKM101 block section: truncated enter-let target count"));
    // A target count over 100000 fails as soon as it is read, before any target.
    EXPECT_TRUE(failsWith(op(13, ByteBuilder{}.u32(0).u32(100001)).first,
                          "VKM102 block section: enter-let target count exceeds 100000"));
    // Targets are numbered from zero in the message, so the third of three targets, the one that
    // is cut, is target[2].
    EXPECT_TRUE(failsWith(op(13, ByteBuilder{}.u32(0).u32(3).u32(1).u32(2).raw({0})).first,
                          "VKM101 block section: truncated enter-let target[2]"));
    // A target count of zero is valid and gives an empty target list.
    EXPECT_TRUE(op(13, ByteBuilder{}.u32(0).u32(0)).first->targets.empty());
    // These opcodes take no operand and read nothing from the cursor.
    for (const std::uint32_t bare : {6u, 7u, 16u, 22u}) EXPECT_EQ(op(bare, ByteBuilder{}).second, 0u);
}

// The target limit is inclusive: exactly 100000 targets decode, while 100001 fails in
// DecodeOp.Failures.
TEST(DecodeOp, FullTargetListOfLimitIsAccepted) {
    ByteBuilder operands;
    operands.u32(0).u32(100000);
    for (std::uint32_t i = 0; i < 100000; ++i) operands.u32(i);
    EXPECT_EQ(onBlockCursor(operands, [](Cursor& input) { return decodeOp(input, 13); }).first->targets.size(), 100000u);
}

// anchorCount bounds each instruction's anchor. The default of 3 allows anchors 0 to 2.
Result<std::vector<Block>> blocks(const ByteBuilder& payload, std::size_t anchorCount = 3) {
    const auto where = placed(payload);
    return decodeBlocks(where.raw, where.section, anchorCount);
}

// A block row header: id, root role 0, instruction count.
ByteBuilder rowHead(ByteBuilder payload, std::uint32_t id, std::uint32_t instructionCount) {
    // The row's fields are a u32 id, the role tag byte 0, the root role's u32 id 0 and the u32
    // instruction count, 13 bytes in all.
    payload.u32(id).u8(0).u32(0).u32(instructionCount);
    return payload;
}

// A row of `count` ReturnOp instructions at anchor 0.
ByteBuilder returnRow(ByteBuilder payload, std::uint32_t id, std::uint32_t count) {
    payload = rowHead(std::move(payload), id, count);
    // Each instruction is the opcode byte 22 and a u32 anchor of 0, with no operand bytes.
    for (std::uint32_t i = 0; i < count; ++i) payload.u8(22).u32(0);
    return payload;
}

// An empty section, a block count of zero, decodes to no blocks.
TEST(BlockSection, DecodesRowsWithInstructions) {
    EXPECT_TRUE(blocks(ByteBuilder{}.u32(0))->empty());
    ByteBuilder payload;
    // Block count 2, then row 0 with role tag 1, function id 5 and three instructions. Each
    // instruction is an opcode byte, a u32 anchor and then its operands, so 1,2,7 is a ConstantOp
    // at anchor 2 with operand 7.
    payload.u32(2).u32(0).u8(1).u32(5).u32(3);
    payload.u8(1).u32(2).u32(7).u8(13).u32(1).u32(4).u32s({1, 2}).u8(22).u32(0);
    // Row 1 has role tag 4 with ids 0 and 1 and no instructions.
    payload.u32(1).u8(4).u32(0).u32(1).u32(0);
    const auto table = blocks(payload);
    ASSERT_TRUE(table) << table.error();
    const std::vector<Block> expected = {
        {0, FunctionRole{5},
         {{2, Op{Opcode::ConstantOp, 7, {}}}, {1, Op{Opcode::EnterLetOp, 4, {1, 2}}}, {0, Op{Opcode::ReturnOp, 0, {}}}}},
        {1, GuardBodyRole{0, 1}, {}},
    };
    EXPECT_EQ(*table, expected);
}

TEST(BlockSection, AggregateLimitCountsEveryRow) {
    // The row counts 60000, 39999, 1 and 0 add up to exactly 100000, the aggregate limit, and are
    // accepted.
    const auto exact = returnRow(returnRow(returnRow(returnRow(ByteBuilder{}.u32(4), 0, 60000), 1, 39999), 2, 1), 3, 0);
    const auto table = blocks(exact);
    ASSERT_TRUE(table) << table.error();
    EXPECT_EQ((*table)[0].instructions.size(), 60000u);

    // The fourth row's count fails as soon as it is read, though no instruction follows it.
    const auto over = rowHead(returnRow(returnRow(returnRow(ByteBuilder{}.u32(4), 0, 60000), 1, 39999), 2, 1), 3, 1);
    EXPECT_TRUE(failsWith(blocks(over), "VKM102 aggregate instruction limit exceeded"));

    // A single row can reach the full limit on its own.
    EXPECT_EQ(blocks(returnRow(ByteBuilder{}.u32(1), 0, 100000))->at(0).instructions.size(), 100000u);
}

// The id is checked before the role is read, and the anchor before the opcode, so a wrong id or
// anchor is reported even when a later field is also bad. The block count and instruction counts
// fail when read, before their rows or instructions.
TEST(BlockSection, Failures) {
    const auto head = [](std::uint32_t count) { return rowHead(ByteBuilder{}.u32(1), 0, count); };
    const struct {
        const char* name;
        ByteBuilder payload;
        std::string expected;
    } cases[] = {
        {"empty", ByteBuilder{}, "VKM101 block section: truncated block count"},
        {"count 100001", ByteBuilder{}.u32(100001).u32(0), "VKM102 block section: block count exceeds 100000"},
        {"first id 1", ByteBuilder{}.u32(1).u32(1).u8(0).u32(0).u32(0), "VKM116 block ids must be contiguous"},
        {"id 4294967295", ByteBuilder{}.u32(1).u32(4294967295u), "VKM116 block ids must be contiguous"},
        {"wrong id before bad role", ByteBuilder{}.u32(1).u32(1).u8(6), "VKM116 block ids must be contiguous"},
        {"second id 0", returnRow(ByteBuilder{}.u32(2), 0, 0).u32(0), "VKM116 block ids must be contiguous"},
        {"role tag missing", ByteBuilder{}.u32(1).u32(0), "VKM101 block section: truncated block role"},
        {"role tag 6", ByteBuilder{}.u32(1).u32(0).u8(6), "VKM116 unknown block role"},
        {"instruction count cut", ByteBuilder{}.u32(1).u32(0).u8(0).u32(0).raw({0}),
         "VKM101 block section: truncated block instruction count"},
        {"instruction count 100001", head(100001), "VKM102 block section: block instruction count exceeds 100000"},
        {"opcode missing", head(1), "VKM101 block section: truncated opcode"},
        {"anchor missing", head(1).u8(22), "VKM101 block section: truncated instruction anchor"},
        {"anchor 3 of 3", head(1).u8(22).u32(3), "VKM106 instruction anchor: index 3 outside 0..3"},
        {"bad anchor before bad opcode", head(1).u8(23).u32(3), "VKM106 instruction anchor: index 3 outside 0..3"},
        {"opcode 0", head(1).u8(0).u32(2), "VKM117 unknown bytecode opcode 0"},
        {"opcode 23", head(1).u8(23).u32(2), "VKM117 unknown bytecode opcode 23"},
        {"operand cut by section end", head(1).u8(1).u32(0).raw({0, 0, 0}), "VKM101 block section: truncated constant operand"},
        {"scope operand cut", head(1).u8(13).u32(0).raw({0}), "VKM101 block section: truncated scope operand"},
        {"rows past the count", returnRow(ByteBuilder{}.u32(1), 0, 0).u32(1).u8(0).u32(0).u32(0),
         "VKM105 block section: trailing bytes"},
        {"trailing byte", ByteBuilder{}.u32(0).u8(0), "VKM105 block section: trailing bytes"},
    };
    for (const auto& c : cases) EXPECT_TRUE(failsWith(blocks(c.payload), c.expected)) << c.name;
    // With an anchor count of zero, even anchor 0 is out of range.
    EXPECT_TRUE(failsWith(blocks(head(1).u8(22).u32(0), 0), "VKM106 instruction anchor: index 0 outside 0..0"));
    // Anchor 2 lies within 0 to 2 and decodes.
    EXPECT_TRUE(blocks(head(1).u8(22).u32(2), 3).has_value());
}

}  // namespace
}  // namespace vesko::bytecode
