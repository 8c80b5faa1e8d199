// Block flow verification: proves one block by abstract interpretation over outcome kinds and
// scope ids, following a first-in first-out work queue from instruction 0. The queue order, the
// order of checks within one instruction and the widening of joined states decide which failure
// a faulty block reports, so all three follow one fixed algorithm.
#include <algorithm>
#include <array>
#include <optional>

#include "bytecode/abstract_state.hpp"
#include "bytecode/failure.hpp"
#include "bytecode/verification.hpp"

namespace vesko::bytecode {
namespace {

// The pcs one instruction hands control to, in the order they are merged (at most two).
struct Successors {
    // Holds at most two pcs, and add does not check the count. Only jump-if-false adds two. Every
    // instruction that adds a pc reports itself terminal, so step never appends a fall-through
    // after them.
    std::array<std::size_t, 2> pcs{};
    std::size_t count = 0;
    void add(std::size_t pc) { pcs[count++] = pc; }
};

// One instance proves one block. inStates_ keeps the entry state recorded for each pc, queue_
// lists the pcs still to process, and stacks_ is the storage that every state's operand and scope
// handles refer into through push, below and top.
class BlockFlow {
public:
    // inStates_ gets one empty slot per instruction. verifyBlockFlow refuses an empty block before
    // constructing this, so slot 0 always exists when prove seeds it.
    BlockFlow(const Bytecode& bytecode, const Block& block)
        : bytecode_(bytecode), block_(block), inStates_(block.instructions.size()) {}

    // Seeds instruction 0 with an empty state and processes pcs in queue order. The loop reads by
    // index because step appends to queue_ while it is being read. Once the queue drains, any pc
    // still without a state is unreachable. For example, an instruction after an unconditional
    // jump that no jump names fails with 18 here.
    Result<bool> prove() {
        inStates_[0] = AbstractState{};
        queue_.push_back(0);
        for (std::size_t read = 0; read < queue_.size(); ++read) VESKO_TRY(step(queue_[read]));
        if (std::ranges::any_of(inStates_, [](const auto& state) { return !state; })) {
            return fail("18", "block contains unreachable instructions");
        }
        return true;
    }

private:
    // Works on a copy of the recorded entry state, so the recorded one stays as the join point for
    // later arrivals. A pc can be processed several times: once when first reached, and again each
    // time a merge changes its recorded state.
    Result<bool> step(std::size_t pc) {
        if (!inStates_[pc]) return fail("18", "queued instruction has no abstract state");
        AbstractState state = copyState(*inStates_[pc]);
        Successors successors;
        const bool terminal = VESKO_TRY(transfer(pc, state, successors));
        // Only non-terminal instructions fall through, so the next pc is always the last successor
        // merged.
        if (!terminal) successors.add(VESKO_TRY(nextPc(block_, pc)));
        for (std::size_t index = 0; index < successors.count; ++index) {
            const std::size_t successor = successors.pcs[index];
            // Operand verification has put every jump target inside its block.
            if (successor >= inStates_.size()) raiseFault("block flow reached a jump target outside its block");
            auto& recorded = inStates_[successor];
            if (!recorded) {
                // The first arrival copies rather than moves, because the same post-state feeds
                // the second successor of jump-if-false.
                recorded = copyState(state);
                queue_.push_back(successor);
            } else if (VESKO_TRY(mergeState(stacks_, *recorded, state))) {
                queue_.push_back(successor);
            }
        }
        return true;
    }

    // Replaces the state's operand handle with the one push returns.
    void pushOutcome(AbstractState& state, std::uint32_t kind) { state.operands = stacks_.push(state.operands, kind); }

    // Applies instruction pc to `state`; returns whether it is terminal (no fall-through successor).
    Result<bool> transfer(std::size_t pc, AbstractState& state, Successors& successors) {
        const Op& op = block_.instructions[pc].op;
        // Each case pops what the instruction consumes before pushing what it yields, so an
        // underflow is reported before any push. Loads and closures yield a single outcome.
        // Assignments, calls and guard yield an outcome of any kind.
        switch (op.opcode) {
            case Opcode::ConstantOp:
            case Opcode::LoadLexicalOp:
            case Opcode::LoadGlobalOp:
            case Opcode::LoadPrimitiveOp:
            case Opcode::MakeClosureOp:
                pushOutcome(state, singleOutcome);
                return false;
            case Opcode::RequireOneOp:
                VESKO_TRY(popAbstract(stacks_, state, "require-one"));
                pushOutcome(state, singleOutcome);
                return false;
            case Opcode::DiscardOp:
                VESKO_TRY(popAbstract(stacks_, state, "discard"));
                return false;
            case Opcode::MakeValuesOp:
                VESKO_TRY(popSingle(stacks_, state, op.operand, "make-values"));
                // A count of exactly 1 yields a single outcome, and any other count, zero
                // included, yields any. For example, make-values 3 pops three entries and pushes
                // one any-outcome.
                pushOutcome(state, op.operand == 1 ? singleOutcome : anyOutcome);
                return false;
            case Opcode::SetLexicalOp:
            case Opcode::SetGlobalOp:
            case Opcode::DefineLexicalOp:
            case Opcode::DefineGlobalOp:
                VESKO_TRY(popSingle(stacks_, state, 1, "assignment"));
                pushOutcome(state, anyOutcome);
                return false;
            case Opcode::EnterLetOp:
                // Pops one entry per target, then enters op.operand as the active scope. Operand
                // verification has already matched the targets to that scope's fixed cells.
                VESKO_TRY(popSingle(stacks_, state, static_cast<std::int64_t>(op.targets.size()), "enter-let"));
                state.scopes = stacks_.push(state.scopes, op.operand);
                return false;
            case Opcode::EnterRecursiveScopeOp:
                state.scopes = stacks_.push(state.scopes, op.operand);
                return false;
            case Opcode::InitializeLexicalOp:
                VESKO_TRY(popSingle(stacks_, state, 1, "initialize-lexical"));
                VESKO_TRY(requireActiveScopeBinding(state, op.operand));
                return false;
            case Opcode::LeaveScopeOp:
                // Tests the depth first so below is never asked for the scope beneath an empty
                // stack.
                if (stacks_.depth(state.scopes) == 0) return fail("18", "leave-scope underflows the scope stack");
                state.scopes = stacks_.below(state.scopes);
                return false;
            case Opcode::JumpOp:
                successors.add(op.operand);
                return true;
            // The jump target is merged before the fall-through pc. The instruction reports itself
            // terminal so step does not add the fall-through a second time.
            case Opcode::JumpIfFalseOp:
                VESKO_TRY(popSingle(stacks_, state, 1, "jump-if-false"));
                successors.add(op.operand);
                successors.add(VESKO_TRY(nextPc(block_, pc)));
                return true;
            case Opcode::CallOp:
                // Pops the arguments plus the callee, counted in 64 bits so an operand of
                // 4294967295 cannot wrap. For example, call 2 pops three entries.
                VESKO_TRY(popSingle(stacks_, state, std::int64_t{op.operand} + 1, "call"));
                pushOutcome(state, anyOutcome);
                return false;
            case Opcode::TailCallOp:
                VESKO_TRY(popSingle(stacks_, state, std::int64_t{op.operand} + 1, "tail-call"));
                // After popping its arguments and callee, a tail call must leave nothing beneath
                // them, and it hands control to no successor.
                if (stacks_.depth(state.operands) != 0) return fail("18", "tail-call retains residual operand work");
                return true;
            case Opcode::GuardOp:
                pushOutcome(state, anyOutcome);
                return false;
            case Opcode::ReturnOp:
                // Requires exactly one operand entry and a scope stack back at empty, so every
                // entered scope must be left before returning.
                if (stacks_.depth(state.operands) != 1 || state.scopes != AbstractStacks::empty) {
                    return fail("18", "return requires one outcome and no unresolved scope");
                }
                return true;
            case Opcode::OpcodeBeforeFirst:
                break;
        }
        // Reached only for OpcodeBeforeFirst. raiseFault reports an internal fault here, not a
        // failure result.
        raiseFault("decoded instruction without an opcode");
    }

    Result<bool> requireActiveScopeBinding(const AbstractState& state, std::uint32_t binding) const {
        if (state.scopes == AbstractStacks::empty) return fail("18", "initialize-lexical has no active scope");
        // Scope binding lists strictly ascend (the scope decoder refuses anything else).
        const Scope& active = bytecode_.scopes[stacks_.top(state.scopes)];
        if (!std::ranges::binary_search(active.bindings, binding)) {
            return fail("18", "initialize-lexical does not target the active scope");
        }
        return true;
    }

    const Bytecode& bytecode_;
    const Block& block_;
    AbstractStacks stacks_;
    std::vector<std::optional<AbstractState>> inStates_;  // indexed by pc; absent until reached
    std::vector<std::size_t> queue_;                       // read front to back, never shortened
};

}  // namespace

// The emptiness check comes first because the proof starts from instruction 0.
Result<bool> verifyBlockFlow(const Bytecode& bytecode, const Block& block) {
    if (block.instructions.empty()) return fail("16", "blocks must be nonempty");
    return BlockFlow(bytecode, block).prove();
}

}  // namespace vesko::bytecode
