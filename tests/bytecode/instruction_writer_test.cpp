// Roles and instructions in canonical form, and their agreement with the block decoder for every
// role tag and every opcode.
#include "bytecode/instruction_writer.hpp"

#include <gtest/gtest.h>

#include "bytecode/opcodes.hpp"
#include "bytecode/section_decoders.hpp"

namespace vesko::bytecode {
namespace {

OutputList roleBytes(const BlockRole& role) {
    // Writes the role into a fresh list so the test sees only the role's bytes.
    OutputList output;
    writeRole(output, role);
    return output;
}

OutputList instructionBytes(std::uint32_t anchor, Op op) {
    OutputList output;
    writeInstruction(output, Instruction{anchor, std::move(op)});
    return output;
}

TEST(InstructionWriter, WritesRolesAsTagThenFields) {
    // A role is a tag byte 0..5 followed by its fields as big-endian u32 values. For example, 256
    // becomes 0, 0, 1, 0.
    EXPECT_EQ(roleBytes(RootRole{0}), (OutputList{0, 0, 0, 0, 0}));
    EXPECT_EQ(roleBytes(FunctionRole{256}), (OutputList{1, 0, 0, 1, 0}));
    EXPECT_EQ(roleBytes(GuardProtectedRole{4294967295u}), (OutputList{2, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(roleBytes(GuardTestRole{2, 1}), (OutputList{3, 0, 0, 0, 2, 0, 0, 0, 1}));
    EXPECT_EQ(roleBytes(GuardBodyRole{2, 1}), (OutputList{4, 0, 0, 0, 2, 0, 0, 0, 1}));
    EXPECT_EQ(roleBytes(GuardElseRole{9}), (OutputList{5, 0, 0, 0, 9}));
}

TEST(InstructionWriter, WritesOpcodeAnchorThenOperands) {
    // An instruction is the opcode byte, then the 4-byte anchor, then operands by shape. ReturnOp
    // writes no operand bytes.
    EXPECT_EQ(instructionBytes(0, Op{Opcode::ReturnOp, 0, {}}), (OutputList{0x16, 0, 0, 0, 0}));
    EXPECT_EQ(instructionBytes(2, Op{Opcode::ConstantOp, 7, {}}), (OutputList{0x01, 0, 0, 0, 2, 0, 0, 0, 7}));
    // The operand 300 is written big-endian as 0, 0, 1, 0x2C.
    EXPECT_EQ(instructionBytes(1, Op{Opcode::JumpOp, 300, {}}), (OutputList{0x11, 0, 0, 0, 1, 0, 0, 1, 0x2C}));
    // EnterLetOp writes its operand, then a target count, even when that count is zero, then each
    // target.
    EXPECT_EQ(instructionBytes(1, Op{Opcode::EnterLetOp, 3, {}}),
              (OutputList{0x0D, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(instructionBytes(9, Op{Opcode::EnterLetOp, 0, {4, 5}}),
              (OutputList{0x0D, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 5}));
}

// Each role and each opcode, written and read back by the block decoder inside one block section,
// gives the same record and consumes exactly the written bytes.
TEST(InstructionWriter, EveryRoleAndOpcodeReadsBackUnchanged) {
    std::vector<Block> blocks;
    const BlockRole roles[] = {RootRole{1}, FunctionRole{2}, GuardProtectedRole{3},
                               GuardTestRole{4, 5}, GuardBodyRole{6, 7}, GuardElseRole{8}};
    // Each block's id is its position, and there is one block for each of the six role kinds.
    for (const BlockRole& role : roles) blocks.push_back(Block{static_cast<std::uint32_t>(blocks.size()), role, {}});
    for (const OpcodeInfo& info : OPCODE_TABLE) {
        Op op{info.opcode, 0, {}};
        // The operand 0x01020304 has four distinct bytes, so a byte-order error would change the
        // decoded value.
        if (info.shape != OperandShape::None) op.operand = 0x01020304;
        // Two targets, one of them the maximum u32, test both the target count and the full range
        // of a target.
        if (info.shape == OperandShape::ScopeAndTargets) op.targets = {7, 0xFFFFFFFF};
        // Every opcode goes into block 0, with its position as the anchor.
        blocks[0].instructions.push_back(Instruction{static_cast<std::uint32_t>(blocks[0].instructions.size()), op});
    }
    OutputList section;
    // This assembles the block section the way the decoder reads it: block count, then for each
    // block its id, role, instruction count and instructions.
    writeU32(section, static_cast<std::uint32_t>(blocks.size()));
    for (const Block& block : blocks) {
        writeU32(section, block.id);
        writeRole(section, block.role);
        writeU32(section, static_cast<std::uint32_t>(block.instructions.size()));
        for (const Instruction& instruction : block.instructions) writeInstruction(section, instruction);
    }
    // The whole list is the section, and OPCODE_COUNT bounds the opcode values. Success means
    // every byte was consumed, and equality means the round trip kept every field.
    auto decoded = decodeBlocks(section, Section{0, section.size()}, OPCODE_COUNT);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(*decoded, blocks);
}

}  // namespace
}  // namespace vesko::bytecode
