// Minimal table verification: every block's role points back at the entry that names the block,
// and each of nine tables holds only entries that some row or instruction refers to. The rule is
// one level deep: an unreferenced row is refused itself, but its own references still count.
#include <algorithm>
#include <variant>

#include "bytecode/failure.hpp"
#include "bytecode/verification.hpp"

namespace vesko::bytecode {
namespace {

// One flag per entry of one table.
struct UsedFlags {
    // All flags start false. A table with no rows gets an empty vector, which requireAllUsed
    // accepts.
    explicit UsedFlags(std::size_t length) : flags(length, false) {}

    // Every marked index was proved inside its table by decoding and by the earlier verifiers.
    void mark(std::size_t index) {
        if (index >= flags.size()) raiseFault("minimal table marking reached an index outside its table");
        flags[index] = true;
    }

    std::vector<bool> flags;
};

// Each member is sized from the matching table, so a flag's position is the row's position.
// verifyMinimalTables checks all nine members.
struct TableUse {
    explicit TableUse(const Bytecode& bytecode)
        : strings(bytecode.strings.size()),
          constants(bytecode.constants.size()),
          anchors(bytecode.anchors.size()),
          bindings(bytecode.bindings.size()),
          globals(bytecode.globals.size()),
          scopes(bytecode.scopes.size()),
          functions(bytecode.functions.size()),
          guards(bytecode.guards.size()),
          blocks(bytecode.blocks.size()) {}

    UsedFlags strings, constants, anchors, bindings, globals, scopes, functions, guards, blocks;
};

// The string table strictly ascends in byte order (the text decoder refuses anything else), so at
// most one entry equals a label and a binary search finds it.
void markUserLabels(const Bytecode& bytecode, TableUse& use) {
    // Temporary labels refer to no string and are skipped. lower_bound returns the first entry not
    // below the text, and the equality test keeps a neighbouring entry from being marked.
    for (const Binding& binding : bytecode.bindings) {
        const auto* user = std::get_if<UserLabel>(&binding.label);
        if (!user) continue;
        const auto found = std::ranges::lower_bound(bytecode.strings, user->text);
        if (found != bytecode.strings.end() && *found == user->text) {
            use.strings.mark(static_cast<std::size_t>(found - bytecode.strings.begin()));
        }
    }
}

void markRowReferences(const Bytecode& bytecode, TableUse& use) {
    markUserLabels(bytecode, use);
    // Global names are string indices and are marked directly, with no search.
    for (const Global& global : bytecode.globals) use.strings.mark(global.name);
    // Scopes mark every binding they list and each overlay's fallback, even when the scope itself
    // is never referenced.
    for (const Scope& scope : bytecode.scopes) {
        for (const std::uint32_t binding : scope.bindings) use.bindings.mark(binding);
        for (const Overlay& overlay : scope.overlays) {
            if (const auto* lexical = std::get_if<LexicalAccess>(&overlay.fallback)) {
                use.bindings.mark(lexical->index);
            } else {
                // Access has two alternatives, so a fallback that is not lexical is global, and
                // this get cannot throw.
                use.globals.mark(std::get<GlobalAccess>(overlay.fallback).index);
            }
        }
    }
    // Fixed and rest formals are not marked here. Reference verification proved each of them a
    // member of the function's scope, and that scope's binding list was marked above. The same
    // holds for a guard's condition binding.
    for (const FunctionRow& function : bytecode.functions) {
        use.scopes.mark(function.scope);
        for (const std::uint32_t capture : function.captures) use.bindings.mark(capture);
        use.blocks.mark(function.block);
    }
    for (const GuardRow& guard : bytecode.guards) {
        use.scopes.mark(guard.scope);
        use.blocks.mark(guard.protectedBlock);
        for (const GuardClause& clause : guard.clauses) {
            use.blocks.mark(clause.testBlock);
            use.blocks.mark(clause.bodyBlock);
        }
        if (guard.elseBlock) use.blocks.mark(*guard.elseBlock);
    }
    // A block listed twice in the roots only sets its flag twice.
    for (const std::uint32_t root : bytecode.roots) use.blocks.mark(root);
}

// Every instruction marks its anchor. Jump targets are pcs inside the block and primitive operands
// index the registry, so they mark no table. Count operands mark nothing either.
void markInstruction(const Instruction& instruction, TableUse& use) {
    use.anchors.mark(instruction.anchor);
    const Op& op = instruction.op;
    switch (op.opcode) {
        case Opcode::ConstantOp:
            use.constants.mark(op.operand);
            break;
        case Opcode::LoadLexicalOp:
        case Opcode::SetLexicalOp:
        case Opcode::DefineLexicalOp:
        case Opcode::InitializeLexicalOp:
            use.bindings.mark(op.operand);
            break;
        case Opcode::LoadGlobalOp:
        case Opcode::SetGlobalOp:
        case Opcode::DefineGlobalOp:
            use.globals.mark(op.operand);
            break;
        case Opcode::MakeClosureOp:
            use.functions.mark(op.operand);
            break;
        case Opcode::EnterLetOp:
        case Opcode::EnterRecursiveScopeOp:
            use.scopes.mark(op.operand);
            break;
        case Opcode::GuardOp:
            use.guards.mark(op.operand);
            break;
        default:
            break;
    }
}

// The clause a guard-test or guard-body role names must name block `position` in `field`.
template <class ClauseRole>
Result<bool> requireClauseEntry(const Bytecode& bytecode, const ClauseRole& role, std::uint32_t GuardClause::*field,
                                std::size_t position, std::string_view invalidGuard, std::string_view noEntry) {
    // The guard id is bounded before indexing, because decoding relates role fields to no table.
    // For example, a guard-test role (guard 2, clause 1) on block 7 passes only when
    // guards[2].clauses[1].testBlock is 7.
    if (role.guardId >= bytecode.guards.size()) return fail("16", invalidGuard);
    const auto& clauses = bytecode.guards[role.guardId].clauses;
    if (role.clauseIndex >= clauses.size() || clauses[role.clauseIndex].*field != position) return fail("16", noEntry);
    return true;
}

// Visits the block's role, bounds the id it carries against its table, then requires that row's
// field to name this block's position. Every mismatch fails with code 16.
Result<bool> requireRoleEntry(const Bytecode& bytecode, const Block& block, std::size_t position) {
    const auto entryIs = [&](bool matches, std::string_view message) -> Result<bool> {
        if (!matches) return fail("16", message);
        return true;
    };
    // Takes a field accessor so the protected-block case shares the bounds test and the position
    // comparison.
    const auto guardNames = [&](std::uint32_t guard, auto field) {
        return guard < bytecode.guards.size() && field(bytecode.guards[guard]) == position;
    };
    return std::visit(
        [&](const auto& role) -> Result<bool> {
            using Role = std::decay_t<decltype(role)>;
            if constexpr (std::is_same_v<Role, RootRole>) {
                return entryIs(role.rootIndex < bytecode.roots.size() && bytecode.roots[role.rootIndex] == position,
                               "root block role has no matching root table entry");
            } else if constexpr (std::is_same_v<Role, FunctionRole>) {
                return entryIs(role.functionId < bytecode.functions.size() &&
                                   bytecode.functions[role.functionId].block == position,
                               "function block role has no matching function entry");
            } else if constexpr (std::is_same_v<Role, GuardProtectedRole>) {
                return entryIs(guardNames(role.guardId, [](const GuardRow& guard) { return guard.protectedBlock; }),
                               "protected block role has no matching guard entry");
            } else if constexpr (std::is_same_v<Role, GuardTestRole>) {
                return requireClauseEntry(bytecode, role, &GuardClause::testBlock, position,
                                          "guard-test block role has an invalid guard",
                                          "guard-test block role has no matching clause entry");
            } else if constexpr (std::is_same_v<Role, GuardBodyRole>) {
                return requireClauseEntry(bytecode, role, &GuardClause::bodyBlock, position,
                                          "guard-body block role has an invalid guard",
                                          "guard-body block role has no matching clause entry");
            } else {
                static_assert(std::is_same_v<Role, GuardElseRole>);
                // Compares optionals, so a guard with no else block never equals the engaged
                // position, and an else role on such a guard fails.
                return entryIs(role.guardId < bytecode.guards.size() &&
                                   bytecode.guards[role.guardId].elseBlock == std::optional<std::uint32_t>(position),
                               "guard-else block role has no matching guard entry");
            }
        },
        block.role);
}

}  // namespace

// The first false flag fails with code 19 and names the table.
Result<bool> requireAllUsed(const std::vector<bool>& used, std::string_view label) {
    if (std::ranges::find(used, false) != used.end()) {
        return fail("19", std::string(label) + " table is not the exact referenced set");
    }
    return true;
}

// Marks all row references first, then walks the blocks in table order. Each block's role is
// checked before its instructions are marked, so a role failure returns before later blocks are
// scanned. The tables are then tested in a fixed order, and when several hold unused entries the
// earliest one listed is the one reported.
Result<bool> verifyMinimalTables(const Bytecode& bytecode) {
    TableUse use(bytecode);
    markRowReferences(bytecode, use);
    for (std::size_t position = 0; position < bytecode.blocks.size(); ++position) {
        const Block& block = bytecode.blocks[position];
        VESKO_TRY(requireRoleEntry(bytecode, block, position));
        for (const Instruction& instruction : block.instructions) markInstruction(instruction, use);
    }
    VESKO_TRY(requireAllUsed(use.strings.flags, "string"));
    VESKO_TRY(requireAllUsed(use.constants.flags, "constant"));
    VESKO_TRY(requireAllUsed(use.anchors.flags, "anchor"));
    VESKO_TRY(requireAllUsed(use.bindings.flags, "binding"));
    VESKO_TRY(requireAllUsed(use.globals.flags, "global"));
    VESKO_TRY(requireAllUsed(use.scopes.flags, "scope"));
    VESKO_TRY(requireAllUsed(use.functions.flags, "function"));
    VESKO_TRY(requireAllUsed(use.guards.flags, "guard"));
    VESKO_TRY(requireAllUsed(use.blocks.flags, "block"));
    return true;
}

}  // namespace vesko::bytecode
