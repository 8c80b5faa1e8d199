// Verification of a decoded artifact, run by the reading pipeline in this order, each step only
// when the one before passed: verifyReferences, verifyOperands, verifyStructure. Each returns true
// or the first failure text ("VKM1.."); none changes the record. A later step relies on what the
// earlier ones proved (block references and operands lie inside their tables) and does not test
// it again.
//
// Every pass stays near linear in the artifact's size: membership in a scope's bindings is a
// binary search over the ascending list, fixed cells are built once per scope, the block-flow
// proof shares stack prefixes between instructions, and user labels are found by a search of the
// ordered string table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bytecode/bytecode.hpp"
#include "bytecode/tables.hpp"
#include "result.hpp"

namespace vesko::bytecode {

// Global initialisers against the primitive registry, overlays, function formals and captures,
// guard scopes, and every block reference of the function, guard and root tables with its role.
Result<bool> verifyReferences(const Bytecode& bytecode);

// Every instruction operand inside its range; every enter-let target list equal to its scope's
// fixed cells.
Result<bool> verifyOperands(const Bytecode& bytecode);

// verifyBlockFlow on every block in table order, then verifyRequirements, then verifyMinimalTables.
Result<bool> verifyStructure(const Bytecode& bytecode);

// The stack-and-scope proof of one block by abstract interpretation.
Result<bool> verifyBlockFlow(const Bytecode& bytecode, const Block& block);

// The "explicit-input" requirement is declared exactly when a global is named "input".
Result<bool> verifyRequirements(const Bytecode& bytecode);

// Every block's role names an entry that names the block, and each of nine tables holds exactly
// the entries that something refers to.
Result<bool> verifyMinimalTables(const Bytecode& bytecode);

bool containsString(const std::vector<std::string>& values, std::string_view target);

// True when every flag is set; otherwise "VKM119 <label> table is not the exact referenced set".
Result<bool> requireAllUsed(const std::vector<bool>& used, std::string_view label);

}  // namespace vesko::bytecode
