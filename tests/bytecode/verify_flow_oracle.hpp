// Test oracle for the block-flow proof: the plain algorithm, with an independent copy of both
// stacks recorded for every instruction. Slow on deep stacks, but with nothing shared it is easy
// to check by eye; the verifier must agree with it on every block, failure texts included.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bytecode/bytecode.hpp"
#include "result.hpp"

namespace vesko::bytecode::testing {

namespace oracle {

// In operands 0 is a single value and 1 is an outcome of any count. Scopes holds the ids of open
// scopes, innermost last.
struct State {
    std::vector<std::uint32_t> operands;
    std::vector<std::uint32_t> scopes;
};

// Each flow failure carries the VKM118 prefix. Only the empty block check uses VKM116.
inline std::unexpected<std::string> flowFailure(const std::string& message) {
    return std::unexpected("VKM118 " + message);
}

// Pops one entry at a time, so on failure the failing entry and any entries above it are already
// gone. A count of zero or less pops nothing.
inline Result<bool> popSingle(State& state, std::int64_t count, const std::string& operation) {
    for (std::int64_t popped = 0; popped < count; ++popped) {
        if (state.operands.empty()) return flowFailure(operation + " underflows the outcome stack");
        const std::uint32_t kind = state.operands.back();
        state.operands.pop_back();
        if (kind != 0) return flowFailure(operation + " requires single-value operands");
    }
    return true;
}

// Accepts either kind of entry.
inline Result<bool> popAny(State& state, const std::string& operation) {
    if (state.operands.empty()) return flowFailure(operation + " underflows the outcome stack");
    state.operands.pop_back();
    return true;
}

// Fails when pc is the last instruction, because there is nothing to fall through to.
inline Result<std::size_t> next(const Block& block, std::size_t pc) {
    if (pc + 1 >= block.instructions.size()) return flowFailure("block falls through without a return or tail call");
    return pc + 1;
}

}  // namespace oracle

inline Result<bool> oracleBlockFlow(const Bytecode& bytecode, const Block& block) {
    using oracle::flowFailure;
    if (block.instructions.empty()) return std::unexpected(std::string("VKM116 blocks must be nonempty"));
    // Holds each instruction's in-state, which stays empty until the instruction is first reached.
    std::vector<std::optional<oracle::State>> table(block.instructions.size());
    table[0] = oracle::State{};
    std::vector<std::size_t> queue = {0};
    // The queue is only ever appended to and read by index, so an instruction can come up again
    // after its in-state widens. A join only turns 0 into 1, so each recorded entry widens at most
    // once and the loop ends.
    for (std::size_t read = 0; read < queue.size(); ++read) {
        const std::size_t pc = queue[read];
        // Works on a copy, so the recorded in-state keeps the joined state that the successors are
        // compared against.
        oracle::State state = *table[pc];
        std::vector<std::size_t> successors;
        bool terminal = false;
        const Op& op = block.instructions[pc].op;
        switch (op.opcode) {
            case Opcode::RequireOneOp:
                VESKO_TRY(oracle::popAny(state, "require-one"));
                state.operands.push_back(0);
                break;
            case Opcode::DiscardOp:
                VESKO_TRY(oracle::popAny(state, "discard"));
                break;
            case Opcode::MakeValuesOp:
                VESKO_TRY(oracle::popSingle(state, op.operand, "make-values"));
                // Only a count of exactly one keeps the result single. Zero, two or more give any.
                state.operands.push_back(op.operand == 1 ? 0 : 1);
                break;
            case Opcode::SetLexicalOp:
            case Opcode::SetGlobalOp:
            case Opcode::DefineLexicalOp:
            case Opcode::DefineGlobalOp:
                VESKO_TRY(oracle::popSingle(state, 1, "assignment"));
                // The assignment pops its value and pushes any as its outcome.
                state.operands.push_back(1);
                break;
            case Opcode::EnterLetOp:
                VESKO_TRY(oracle::popSingle(state, static_cast<std::int64_t>(op.targets.size()), "enter-let"));
                state.scopes.push_back(op.operand);
                break;
            case Opcode::EnterRecursiveScopeOp:
                state.scopes.push_back(op.operand);
                break;
            case Opcode::InitializeLexicalOp: {
                VESKO_TRY(oracle::popSingle(state, 1, "initialize-lexical"));
                if (state.scopes.empty()) return flowFailure("initialize-lexical has no active scope");
                const auto& bindings = bytecode.scopes[state.scopes.back()].bindings;
                if (std::ranges::find(bindings, op.operand) == bindings.end()) {
                    return flowFailure("initialize-lexical does not target the active scope");
                }
                break;
            }
            case Opcode::LeaveScopeOp:
                if (state.scopes.empty()) return flowFailure("leave-scope underflows the scope stack");
                state.scopes.pop_back();
                break;
            case Opcode::JumpOp:
                successors.push_back(op.operand);
                terminal = true;
                break;
            case Opcode::JumpIfFalseOp:
                VESKO_TRY(oracle::popSingle(state, 1, "jump-if-false"));
                successors.push_back(op.operand);
                // The target goes first, so it is merged and queued before the fall-through. A
                // block where both paths fail reports the target's failure.
                successors.push_back(VESKO_TRY(oracle::next(block, pc)));
                terminal = true;
                break;
            case Opcode::CallOp:
                // Pops the callee and its operand arguments, all of them single.
                VESKO_TRY(oracle::popSingle(state, std::int64_t{op.operand} + 1, "call"));
                state.operands.push_back(1);
                break;
            case Opcode::TailCallOp:
                VESKO_TRY(oracle::popSingle(state, std::int64_t{op.operand} + 1, "tail-call"));
                // A tail call needs the stack empty after its pops, but it may still have scopes
                // open.
                if (!state.operands.empty()) return flowFailure("tail-call retains residual operand work");
                terminal = true;
                break;
            case Opcode::GuardOp:
                state.operands.push_back(1);
                break;
            case Opcode::ReturnOp:
                // A return needs exactly one entry of either kind and no open scope.
                if (state.operands.size() != 1 || !state.scopes.empty()) {
                    return flowFailure("return requires one outcome and no unresolved scope");
                }
                terminal = true;
                break;
            default:  // the five loads
                state.operands.push_back(0);
                break;
        }
        // Instructions that are not terminal must have a next instruction.
        if (!terminal) successors.push_back(VESKO_TRY(oracle::next(block, pc)));
        for (const std::size_t successor : successors) {
            auto& recorded = table[successor];
            if (!recorded) {
                recorded = state;
                queue.push_back(successor);
                continue;
            }
            // Stack depths and the exact scope sequence must match. Only the kinds of the operand
            // entries may differ.
            if (recorded->scopes != state.scopes || recorded->operands.size() != state.operands.size()) {
                return flowFailure("control-flow merge has inconsistent stack or scope shape");
            }
            bool widened = false;
            for (std::size_t i = 0; i < state.operands.size(); ++i) {
                if (recorded->operands[i] == 0 && state.operands[i] == 1) {
                    recorded->operands[i] = 1;
                    widened = true;
                }
            }
            // Only a widened in-state is queued again. An equal one adds nothing.
            if (widened) queue.push_back(successor);
        }
    }
    // Reached only when no instruction failed, so a block with a fault and an unreachable tail
    // reports the fault.
    if (std::ranges::any_of(table, [](const auto& entry) { return !entry; })) {
        return flowFailure("block contains unreachable instructions");
    }
    return true;
}

}  // namespace vesko::bytecode::testing
