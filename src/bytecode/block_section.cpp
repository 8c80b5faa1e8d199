/*
 * Decodes the block section. Each block has an id equal to its position, a role and an instruction
 * list. Each instruction is an opcode byte, an anchor index checked against the anchor count, and
 * the operands its opcode's shape calls for. Role ids, operands and enter-let targets are read but
 * not checked against any table here. The whole section is capped at COUNT_LIMIT instructions.
 */
#include "bytecode/constants.hpp"
#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/section_decoders.hpp"

namespace vesko::bytecode {

// Tags 0 to 5 select the role; tags 3 and 4 carry a guard id followed by a clause id, the others
// one id each.
Result<BlockRole> decodeRole(Cursor& input) {
    const std::uint8_t tag = VESKO_TRY(readU8(input, "block role"));
    switch (tag) {
        case 0: return RootRole{VESKO_TRY(readU32(input, "root role id"))};
        case 1: return FunctionRole{VESKO_TRY(readU32(input, "function role id"))};
        case 2: return GuardProtectedRole{VESKO_TRY(readU32(input, "guard role id"))};
        case 3: {
            const std::uint32_t guardId = VESKO_TRY(readU32(input, "guard role id"));
            return GuardTestRole{guardId, VESKO_TRY(readU32(input, "guard clause role id"))};
        }
        case 4: {
            const std::uint32_t guardId = VESKO_TRY(readU32(input, "guard role id"));
            return GuardBodyRole{guardId, VESKO_TRY(readU32(input, "guard clause role id"))};
        }
        case 5: return GuardElseRole{VESKO_TRY(readU32(input, "guard role id"))};
        default: return fail("16", "unknown block role");
    }
}

Result<Op> decodeOp(Cursor& input, std::uint32_t opcode) {
    const auto known = opcodeFromByte(opcode);
    if (!known) return fail("17", "unknown bytecode opcode " + std::to_string(opcode));
    const OpcodeInfo& info = opcodeInfo(*known);
    // The operand stays 0 for opcodes of shape None.
    Op op{*known, 0, {}};
    switch (info.shape) {
        case OperandShape::None: break;
        case OperandShape::One: op.operand = VESKO_TRY(readU32(input, info.operandLabel)); break;
        // This shape reads one operand and then a list of targets.
        case OperandShape::ScopeAndTargets:
            op.operand = VESKO_TRY(readU32(input, info.operandLabel));
            op.targets = VESKO_TRY(readU32s(input, ENTER_LET_TARGET_LABEL));
            break;
    }
    return op;
}

namespace {

Result<Instruction> decodeInstruction(Cursor& input, std::size_t anchorCount) {
    // The opcode byte is judged only after the anchor has been read and tested.
    const std::uint8_t opcode = VESKO_TRY(readU8(input, "opcode"));
    const std::uint32_t anchor = VESKO_TRY(readU32(input, "instruction anchor"));
    VESKO_TRY(requireIndex(anchor, static_cast<std::int64_t>(anchorCount), "instruction anchor"));
    return Instruction{anchor, VESKO_TRY(decodeOp(input, opcode))};
}

}  // namespace

Result<std::vector<Block>> decodeBlocks(ArtifactBytes raw, Section section, std::size_t anchorCount) {
    Cursor input = cursor(raw, section.start, section.end, "block section");
    const std::uint32_t count = VESKO_TRY(readCount(input, "block count"));
    std::vector<Block> blocks;
    // 13 bytes is the smallest row: a 4-byte id, a role tag with one 4-byte id, and a 4-byte
    // instruction count. The 5 below is an opcode byte plus a 4-byte anchor with no operands.
    blocks.reserve(rowsThatFit(input, count, 13));
    std::size_t instructionTotal = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t id = VESKO_TRY(readU32(input, "block id"));
        if (id != index) return fail("16", "block ids must be contiguous");
        BlockRole role = VESKO_TRY(decodeRole(input));
        const std::uint32_t instructionCount = VESKO_TRY(readCount(input, "block instruction count"));
        // Judged before any instruction of the row is read, so the table never holds more than
        // COUNT_LIMIT instructions in all.
        if (instructionCount > COUNT_LIMIT - instructionTotal) return fail("02", "aggregate instruction limit exceeded");
        instructionTotal += instructionCount;
        std::vector<Instruction> instructions;
        instructions.reserve(rowsThatFit(input, instructionCount, 5));
        for (std::uint32_t j = 0; j < instructionCount; ++j) {
            instructions.push_back(VESKO_TRY(decodeInstruction(input, anchorCount)));
        }
        blocks.push_back(Block{id, std::move(role), std::move(instructions)});
    }
    VESKO_TRY(finish(input));
    return blocks;
}

}  // namespace vesko::bytecode
