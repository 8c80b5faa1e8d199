/*
 * Writes a block role and a single instruction in the block section's byte layout. A role is its
 * variant index as one byte, then the u32 fields that the matching writeRoleFields overload picks.
 * An instruction is its opcode byte, its u32 anchor, then operands shaped by the opcode table's
 * entry.
 */
#include "bytecode/instruction_writer.hpp"

#include "bytecode/opcodes.hpp"

namespace vesko::bytecode {
namespace {

// One overload per BlockRole alternative; std::visit in writeRole picks the overload by the
// alternative's static type.
void writeRoleFields(OutputList& output, const RootRole& role) { writeU32(output, role.rootIndex); }
void writeRoleFields(OutputList& output, const FunctionRole& role) { writeU32(output, role.functionId); }
void writeRoleFields(OutputList& output, const GuardProtectedRole& role) { writeU32(output, role.guardId); }
void writeRoleFields(OutputList& output, const GuardElseRole& role) { writeU32(output, role.guardId); }
void writeRoleFields(OutputList& output, const GuardTestRole& role) {
    writeU32(output, role.guardId);
    writeU32(output, role.clauseIndex);
}
void writeRoleFields(OutputList& output, const GuardBodyRole& role) {
    writeU32(output, role.guardId);
    writeU32(output, role.clauseIndex);
}

}  // namespace

void writeRole(OutputList& output, const BlockRole& role) {
    // The tag is the alternative's position in BlockRole, so reordering that variant changes every
    // written role byte.
    writeU8(output, static_cast<std::uint8_t>(role.index()));
    std::visit([&output](const auto& variant) { writeRoleFields(output, variant); }, role);
}

void writeInstruction(OutputList& output, const Instruction& instruction) {
    const Op& op = instruction.op;
    writeU8(output, static_cast<std::uint8_t>(op.opcode));
    // The anchor sits between the opcode and the operands although it is not an operand.
    writeU32(output, instruction.anchor);
    // opcodeInfo subtracts 1 from the opcode, so the opcode must lie in 1..22. For None-shaped
    // opcodes, the Op's operand and targets are never written.
    switch (opcodeInfo(op.opcode).shape) {
        case OperandShape::None:
            return;
        case OperandShape::One:
            writeU32(output, op.operand);
            return;
        case OperandShape::ScopeAndTargets:
            writeU32(output, op.operand);
            writeU32s(output, op.targets);
            return;
    }
}

}  // namespace vesko::bytecode
