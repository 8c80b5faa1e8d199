// Reference verification: the relations between tables that no single section decoder can prove.
// Phases run globals, scopes, functions, guards, roots, each in table order; the first failure wins.
#include <algorithm>
#include <variant>

#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/module_setup.hpp"
#include "bytecode/verification.hpp"

namespace vesko::bytecode {
namespace {

// Scope binding lists strictly ascend (the scope decoder refuses anything else), so membership
// is a binary search.
bool scopeHolds(const Scope& scope, std::uint32_t binding) {
    return std::ranges::binary_search(scope.bindings, binding);
}

// A global with an initial primitive must carry the registry name of that primitive as its own
// name. A global without one fails if its name is a registry primitive name. All three failures
// use code 12.
Result<bool> verifyGlobalInitializers(const Bytecode& bytecode) {
    const BytecodeImports& imports = bytecodeImports();
    for (const Global& global : bytecode.globals) {
        const std::string& name = bytecode.strings[global.name];
        if (global.initialPrimitive) {
            const auto registryName = imports.primitiveName(*global.initialPrimitive);
            if (!registryName) return fail("12", "global primitive initializer is unknown");
            if (*registryName != name) return fail("12", "global primitive initializer does not match its name");
        } else if (imports.primitiveId(name)) {
            return fail("12", "builtin global is missing its primitive initializer");
        }
    }
    return true;
}

// Each overlay's binding must belong to its own scope. A lexical fallback must have a smaller
// binding index: an overlay on binding 7 may fall back to 3, but not to 7 or 9. Global fallbacks
// have no ordering rule.
Result<bool> verifyOverlays(const Bytecode& bytecode) {
    for (const Scope& scope : bytecode.scopes) {
        for (const Overlay& overlay : scope.overlays) {
            if (!scopeHolds(scope, overlay.binding)) return fail("13", "overlay binding is outside its scope");
            const auto* lexical = std::get_if<LexicalAccess>(&overlay.fallback);
            if (lexical && lexical->index >= overlay.binding) {
                return fail("13", "lexical overlay fallback must refer to an earlier binding");
            }
        }
    }
    return true;
}

// The block at `index` (already known to lie inside the table) must carry role R whose owner
// `matches`; another owner gives `mismatch`, another role `wrongRole`.
template <class R, class Matches>
Result<bool> requireRole(const Bytecode& bytecode, std::uint32_t index, Matches matches,
                         std::string_view kind, std::string_view mismatch, std::string_view wrongRole) {
    // The role kind is tested before its owner, so a block of the wrong kind reports wrongRole
    // even when its ids happen to match.
    const auto* role = std::get_if<R>(&bytecode.blocks[index].role);
    if (!role) return fail(kind, wrongRole);
    if (!matches(*role)) return fail(kind, mismatch);
    return true;
}

Result<bool> requireBlockIndex(const Bytecode& bytecode, std::uint32_t index, std::string_view label) {
    VESKO_TRY(requireIndex(index, static_cast<std::int64_t>(bytecode.blocks.size()), label));
    return true;
}

Result<bool> verifyFunction(const Bytecode& bytecode, const FunctionRow& function) {
    VESKO_TRY(requireBlockIndex(bytecode, function.block, "function block"));
    VESKO_TRY(requireRole<FunctionRole>(
        bytecode, function.block, [&](const FunctionRole& role) { return role.functionId == function.id; }, "14",
        "function block role mismatch", "function points at a non-function block"));
    // Decoding bounded function.scope below the scope count, so it is indexed directly.
    const Scope& scope = bytecode.scopes[function.scope];
    // Only the last fixed binding is compared here; the order of the whole list is tested next.
    if (function.rest && !function.fixed.empty() && function.fixed.back() >= *function.rest) {
        return fail("14", "rest binding must follow fixed bindings");
    }
    // Starts at -1 in 64 bits so binding 0 passes and no u32 value can wrap.
    std::int64_t previous = -1;
    for (const std::uint32_t binding : function.fixed) {
        if (binding <= previous) return fail("14", "fixed bindings must be sorted and unique");
        previous = binding;
    }
    for (const std::uint32_t capture : function.captures) {
        if (scopeHolds(scope, capture)) return fail("14", "function capture is local to its call scope");
    }
    const auto formalAbsent = [&](std::uint32_t binding) { return !scopeHolds(scope, binding); };
    if (std::ranges::any_of(function.fixed, formalAbsent) || (function.rest && formalAbsent(*function.rest))) {
        return fail("14", "function formal is absent from its call scope");
    }
    const std::size_t formals = function.fixed.size() + (function.rest ? 1 : 0);
    // Formals are distinct and members of the scope, so the count test leaves room only for
    // overlaid bindings. For example, fixed [1, 4], rest 6 and bindings [1, 4, 6, 8] with an
    // overlay on 8 give 4 = 3 + 1 and pass. One more non-overlaid binding fails.
    if (scope.bindings.size() != formals + scope.overlays.size()) {
        return fail("14", "function scope contains undeclared local cells");
    }
    return true;
}

Result<bool> verifyGuard(const Bytecode& bytecode, const GuardRow& guard) {
    // Decoding bounded guard.scope. The scope must hold the condition and otherwise only overlaid
    // bindings. For example, bindings [4, 7] with an overlay on 7 and condition 4 give 2 = 1 + 1
    // and pass.
    const Scope& scope = bytecode.scopes[guard.scope];
    if (!scopeHolds(scope, guard.condition) || scope.bindings.size() != 1 + scope.overlays.size()) {
        return fail("15", "guard condition scope is invalid");
    }
    VESKO_TRY(requireBlockIndex(bytecode, guard.protectedBlock, "guard protected block"));
    VESKO_TRY(requireRole<GuardProtectedRole>(
        bytecode, guard.protectedBlock, [&](const GuardProtectedRole& role) { return role.guardId == guard.id; },
        "15", "guard protected block role mismatch", "guard points at a non-protected block"));
    // A clause's index is its position in the list. Both its test block and its body block must
    // carry roles naming this guard and this position.
    for (std::uint32_t clauseIndex = 0; clauseIndex < guard.clauses.size(); ++clauseIndex) {
        const GuardClause& clause = guard.clauses[clauseIndex];
        VESKO_TRY(requireBlockIndex(bytecode, clause.testBlock, "guard test block"));
        VESKO_TRY(requireBlockIndex(bytecode, clause.bodyBlock, "guard body block"));
        const auto ownsClause = [&](const auto& role) {
            return role.guardId == guard.id && role.clauseIndex == clauseIndex;
        };
        VESKO_TRY(requireRole<GuardTestRole>(bytecode, clause.testBlock, ownsClause, "15",
                                             "guard test block role mismatch",
                                             "guard test points at the wrong block role"));
        VESKO_TRY(requireRole<GuardBodyRole>(bytecode, clause.bodyBlock, ownsClause, "15",
                                             "guard body block role mismatch",
                                             "guard body points at the wrong block role"));
    }
    if (guard.elseBlock) {
        VESKO_TRY(requireBlockIndex(bytecode, *guard.elseBlock, "guard else block"));
        VESKO_TRY(requireRole<GuardElseRole>(
            bytecode, *guard.elseBlock, [&](const GuardElseRole& role) { return role.guardId == guard.id; }, "15",
            "guard else block role mismatch", "guard else points at the wrong block role"));
    }
    return true;
}

Result<bool> verifyRoots(const Bytecode& bytecode) {
    // A root's role must carry the root's position, not the block index. Roots [5, 2] need block 2
    // to carry root index 1. A block listed twice, as in roots [3, 3], fails with a mismatch,
    // because its role holds only one index.
    for (std::uint32_t position = 0; position < bytecode.roots.size(); ++position) {
        const std::uint32_t block = bytecode.roots[position];
        VESKO_TRY(requireBlockIndex(bytecode, block, "root block"));
        VESKO_TRY(requireRole<RootRole>(
            bytecode, block, [&](const RootRole& role) { return role.rootIndex == position; }, "16",
            "root block role mismatch", "root points at a non-root block"));
    }
    return true;
}

}  // namespace

// Phases run in this fixed order. Each bounds a block index before reading its role, so the later
// verifiers can index blocks directly.
Result<bool> verifyReferences(const Bytecode& bytecode) {
    VESKO_TRY(verifyGlobalInitializers(bytecode));
    VESKO_TRY(verifyOverlays(bytecode));
    for (const FunctionRow& function : bytecode.functions) VESKO_TRY(verifyFunction(bytecode, function));
    for (const GuardRow& guard : bytecode.guards) VESKO_TRY(verifyGuard(bytecode, guard));
    VESKO_TRY(verifyRoots(bytecode));
    return true;
}

}  // namespace vesko::bytecode
