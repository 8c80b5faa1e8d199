// Operand verification: every operand of every instruction inside its range, blocks in table
// order and instructions in order; the first failure wins.
#include <algorithm>
#include <optional>

#include "bytecode/constants.hpp"
#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/sequence_checks.hpp"
#include "bytecode/verification.hpp"

namespace vesko::bytecode {
namespace {

// A scope's bindings, in stored order, less those that carry an overlay.
std::vector<std::uint32_t> fixedCells(const Scope& scope) {
    // Copies and sorts the overlaid bindings so each scope binding is tested by binary search. The
    // result keeps the scope's stored order. For example, bindings [2, 5, 9] with an overlay on 5
    // give [2, 9].
    std::vector<std::uint32_t> overlaid;
    overlaid.reserve(scope.overlays.size());
    for (const Overlay& overlay : scope.overlays) overlaid.push_back(overlay.binding);
    std::ranges::sort(overlaid);
    std::vector<std::uint32_t> cells;
    for (const std::uint32_t binding : scope.bindings) {
        if (!std::ranges::binary_search(overlaid, binding)) cells.push_back(binding);
    }
    return cells;
}

// The fixed cells of each scope, built the first time an enter-let names the scope: many
// enter-lets of one large scope cost one pass over it, not one pass each.
class FixedCellIndex {
public:
    // cells_ starts with one empty slot per scope and is never resized, so references returned by
    // of stay valid for the index's lifetime.
    explicit FixedCellIndex(const std::vector<Scope>& scopes) : scopes_(scopes), cells_(scopes.size()) {}

    // Does no bounds check of its own. The enter-let case tests the scope against the scope count
    // before calling it.
    const std::vector<std::uint32_t>& of(std::uint32_t scope) {
        if (!cells_[scope]) cells_[scope] = fixedCells(scopes_[scope]);
        return *cells_[scope];
    }

private:
    const std::vector<Scope>& scopes_;
    std::vector<std::optional<std::vector<std::uint32_t>>> cells_;
};

// Widens the unsigned table length to the signed 64-bit bound requireIndex takes, and turns its
// result into true.
Result<bool> requireBelow(std::uint32_t operand, std::size_t length, std::string_view label) {
    VESKO_TRY(requireIndex(operand, static_cast<std::int64_t>(length), label));
    return true;
}

// A count equal to COUNT_LIMIT is accepted. Only larger counts fail, with code 02.
Result<bool> requireCount(std::uint32_t count) {
    if (count > COUNT_LIMIT) return fail("02", "instruction operand count exceeds limit");
    return true;
}

Result<bool> verifyOperand(const Bytecode& bytecode, const Block& block, const Op& op, FixedCellIndex& fixed) {
    switch (op.opcode) {
        case Opcode::ConstantOp:
            return requireBelow(op.operand, bytecode.constants.size(), "constant operand");
        case Opcode::LoadLexicalOp:
        case Opcode::SetLexicalOp:
        case Opcode::DefineLexicalOp:
        case Opcode::InitializeLexicalOp:
            return requireBelow(op.operand, bytecode.bindings.size(), "lexical operand");
        case Opcode::LoadGlobalOp:
        case Opcode::SetGlobalOp:
        case Opcode::DefineGlobalOp:
            return requireBelow(op.operand, bytecode.globals.size(), "global operand");
        case Opcode::LoadPrimitiveOp:
            // Primitive operands index the registry rather than an artifact table, so the bound is
            // PRIMITIVE_COUNT and the failure code is 17.
            if (op.operand >= PRIMITIVE_COUNT) return fail("17", "primitive operand outside registry");
            return true;
        case Opcode::MakeClosureOp:
            return requireBelow(op.operand, bytecode.functions.size(), "function operand");
        case Opcode::MakeValuesOp:
        case Opcode::CallOp:
        case Opcode::TailCallOp:
            return requireCount(op.operand);
        case Opcode::EnterLetOp:
            VESKO_TRY(requireBelow(op.operand, bytecode.scopes.size(), "scope operand"));
            // equalInts compares in order, so targets naming the right cells in another order also
            // fail with 13.
            if (!equalInts(op.targets, fixed.of(op.operand))) {
                return fail("13", "enter-let targets do not exactly initialize its fixed cells");
            }
            return true;
        case Opcode::EnterRecursiveScopeOp:
            return requireBelow(op.operand, bytecode.scopes.size(), "scope operand");
        case Opcode::JumpOp:
        case Opcode::JumpIfFalseOp:
            // Jump targets are pcs bounded by the containing block's instruction count. Block flow
            // later relies on this to index its states.
            return requireBelow(op.operand, block.instructions.size(), "jump target");
        case Opcode::GuardOp:
            return requireBelow(op.operand, bytecode.guards.size(), "guard operand");
        case Opcode::RequireOneOp:
        case Opcode::DiscardOp:
        case Opcode::LeaveScopeOp:
        case Opcode::ReturnOp:
            return true;
        case Opcode::OpcodeBeforeFirst:
            break;
    }
    raiseFault("decoded instruction without an opcode");
}

}  // namespace

// One cache serves every block, so a scope's fixed cells are computed at most once for the whole
// artifact.
Result<bool> verifyOperands(const Bytecode& bytecode) {
    FixedCellIndex fixed(bytecode.scopes);
    for (const Block& block : bytecode.blocks) {
        for (const Instruction& instruction : block.instructions) {
            VESKO_TRY(verifyOperand(bytecode, block, instruction.op, fixed));
        }
    }
    return true;
}

}  // namespace vesko::bytecode
