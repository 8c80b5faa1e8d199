// Structure verification: the block-flow proof of every block in table order, then the
// requirement rule, then the minimal-table rule; the first failure is returned unchanged.
#include "bytecode/verification.hpp"

namespace vesko::bytecode {

Result<bool> verifyStructure(const Bytecode& bytecode) {
    for (const Block& block : bytecode.blocks) VESKO_TRY(verifyBlockFlow(bytecode, block));
    VESKO_TRY(verifyRequirements(bytecode));
    VESKO_TRY(verifyMinimalTables(bytecode));
    return true;
}

}  // namespace vesko::bytecode
