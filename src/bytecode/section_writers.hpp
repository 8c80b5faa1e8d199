// The payload writers of the eleven artifact sections. Each lays one table of a decoded record out
// field for field in the order its decoder reads it, appending to `output`; none sorts, merges,
// validates or fails: order, uniqueness and ranges were enforced when the rows were decoded, so a
// decoded section is written back to its own bytes.
#pragma once

#include <span>
#include <string>

#include "bytecode/byte_writer.hpp"
#include "bytecode/bytecode.hpp"

namespace vesko::bytecode {

// Section 1: the ten fixed identity texts (the fifth is REGISTRY_DIGEST, never a record field),
// the two digests, then the requirement list.
void identitySection(OutputList& output, const Bytecode& bytecode);
// Sections 2 and 3: one text list, in list order.
void stringSection(OutputList& output, std::span<const std::string> values);
// Section 4.
void anchorSection(OutputList& output, const Bytecode& bytecode);
// Section 5. A user label is written as the position of its text in `strings` (the last equal
// position; a decoded table holds each text once). A text missing from the table, which no
// decoded record holds, is written as FFFFFFFF, an index every decoder refuses.
void bindingSection(OutputList& output, const Bytecode& bytecode);
// Section 6.
void globalSection(OutputList& output, const Bytecode& bytecode);
// Section 7.
void scopeSection(OutputList& output, const Bytecode& bytecode);
// Section 8.
void functionSection(OutputList& output, const Bytecode& bytecode);
// Section 9.
void guardSection(OutputList& output, const Bytecode& bytecode);
// Section 10.
void blockSection(OutputList& output, const Bytecode& bytecode);
// Section 11.
void rootSection(OutputList& output, const Bytecode& bytecode);

}  // namespace vesko::bytecode
