// Canonical form of the two variable-shape elements of the block section: a block's role and one
// instruction. Every role and instruction the block decoder accepts is written back to the very
// bytes it was read from.
#pragma once

#include "bytecode/byte_writer.hpp"
#include "bytecode/tables.hpp"

namespace vesko::bytecode {

// The role tag (its variant index), then its fields as u32 (guard id before clause index).
void writeRole(OutputList& output, const BlockRole& role);

// The opcode byte, the u32 anchor, then the operands in the layout of the opcode table.
void writeInstruction(OutputList& output, const Instruction& instruction);

}  // namespace vesko::bytecode
