/*
 * Implements the outcome-stack store and the state steps of the block-flow proof. push interns
 * each (entry, below) pair and gives the new node a jump pointer, which drop follows to skip many
 * nodes at once. join lowers two equal-depth stacks to their shared base and pushes the wider
 * entries back, caching each pair it joins. popAbstract, popSingle and mergeState move an
 * AbstractState's handles within one store, and nextPc gives the fall-through successor.
 */
#include "bytecode/abstract_state.hpp"

#include <algorithm>
#include <string>

#include "bytecode/failure.hpp"
#include "bytecode/tables.hpp"

namespace vesko::bytecode {
namespace {

// The first argument fills the high half, so (a, b) and (b, a) are different keys, which keeps
// join's (existing, incoming) order apart in its cache.
std::uint64_t pairKey(std::uint32_t high, std::uint32_t low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::string underflow(std::string_view operation) {
    return std::string(operation) + " underflows the outcome stack";
}

}  // namespace

AbstractStacks::AbstractStacks() {
    // Node 0 is the empty stack: its own parent and jump target, depth 0.
    nodes_.push_back(Node{0, empty, empty, 0, 0});
}

StackHandle AbstractStacks::push(StackHandle below, std::uint32_t entry) {
    const auto key = pairKey(entry, below);
    if (const auto found = interned_.find(key); found != interned_.end()) return found->second;
    const Node& parent = nodes_[below];
    // Jump pointers after Myers' skew-binary scheme: any ancestor is reached in O(log depth) hops.
    const Node& parentJump = nodes_[parent.jump];
    // Example: pushing onto empty gives depth 1 jumping to node 0. Onto that, the spans 1 and 0
    // differ, so depth 2 jumps to depth 1. Onto that, the spans 1 and 1 match, so depth 3 jumps
    // straight to node 0.
    const bool equalSpans =
        parent.depth - parentJump.depth == parentJump.depth - nodes_[parentJump.jump].depth;
    const StackHandle jump = equalSpans && below != empty ? parentJump.jump : below;
    const std::uint32_t singleRun = entry == singleOutcome ? parent.singleRun + 1 : 0;
    const auto handle = static_cast<StackHandle>(nodes_.size());
    nodes_.push_back(Node{entry, below, jump, parent.depth + 1, singleRun});
    interned_.emplace(key, handle);
    return handle;
}

StackHandle AbstractStacks::drop(StackHandle stack, std::size_t count) const {
    const std::size_t targetDepth = nodes_[stack].depth - count;
    while (nodes_[stack].depth > targetDepth) {
        const Node& node = nodes_[stack];
        // The jump is taken only when it does not pass the target depth, else one node down;
        // dropping 3 from the depth-3 node of the example above reaches node 0 in one hop.
        stack = nodes_[node.jump].depth >= targetDepth ? node.jump : node.below;
    }
    return stack;
}

StackHandle AbstractStacks::join(StackHandle existing, StackHandle incoming) {
    // Walk down both stacks until they meet in a shared node (the empty stack at the latest, since
    // the depths are equal) or in a pair joined before; then rebuild upwards.
    std::vector<std::pair<StackHandle, StackHandle>> walked;
    StackHandle joined = existing;
    // Equal handles at the start return existing unchanged; otherwise interning makes the two
    // walks meet as soon as their remaining lower entries agree.
    while (existing != incoming) {
        if (const auto found = joined_.find(pairKey(existing, incoming)); found != joined_.end()) {
            joined = found->second;
            break;
        }
        walked.emplace_back(existing, incoming);
        existing = nodes_[existing].below;
        incoming = nodes_[incoming].below;
        joined = existing;
    }
    for (auto step = walked.rbegin(); step != walked.rend(); ++step) {
        const auto [left, right] = *step;
        // Rebuilt from the meeting point upwards, with max favouring anyOutcome. Example, bottom
        // first: [0, 0] with [0, 1] walks one pair, meets at the shared [0] and pushes max(0, 1)
        // to give [0, 1]. When nothing widened, interning returns existing's own nodes.
        joined = push(joined, std::max(nodes_[left].entry, nodes_[right].entry));
        joined_.emplace(pairKey(left, right), joined);
    }
    return joined;
}

std::vector<std::uint32_t> AbstractStacks::entries(StackHandle stack) const {
    std::vector<std::uint32_t> result(nodes_[stack].depth);
    // Walking from the top fills the slots from the back, giving bottom-first order.
    for (auto slot = result.rbegin(); slot != result.rend(); ++slot) {
        *slot = nodes_[stack].entry;
        stack = nodes_[stack].below;
    }
    return result;
}

AbstractState copyState(const AbstractState& state) { return state; }

Result<std::uint32_t> popAbstract(const AbstractStacks& stacks, AbstractState& state,
                                  std::string_view operation) {
    if (stacks.depth(state.operands) == 0) return fail("18", underflow(operation));
    const std::uint32_t kind = stacks.top(state.operands);
    state.operands = stacks.below(state.operands);
    return kind;
}

Result<bool> popSingle(const AbstractStacks& stacks, AbstractState& state, std::int64_t count,
                       std::string_view operation) {
    if (count <= 0) return true;
    const std::size_t wanted = static_cast<std::size_t>(count);
    const std::size_t singles = stacks.singleRun(state.operands);
    if (singles >= wanted) {
        state.operands = stacks.drop(state.operands, wanted);
        return true;
    }
    // Popping one by one would stop at entry number `singles` from the top: the first other kind,
    // or the bottom of the stack.
    const std::size_t depth = stacks.depth(state.operands);
    // Example, bottom first: [1, 0, 0] with count 3 has a run of 2 below depth 3, so all three
    // entries go and the kind error is reported. [0, 0] with count 5 has a run equal to the depth,
    // so the stack empties and underflows.
    if (singles < depth) {
        state.operands = stacks.drop(state.operands, singles + 1);
        return fail("18", std::string(operation) + " requires single-value operands");
    }
    state.operands = AbstractStacks::empty;
    return fail("18", underflow(operation));
}

Result<bool> mergeState(AbstractStacks& stacks, AbstractState& existing,
                        const AbstractState& incoming) {
    // Scope stacks compare by handle because equal stacks are interned to one handle. The depth
    // test supplies join's equal-depth precondition, and failing here leaves existing unchanged.
    if (existing.scopes != incoming.scopes ||
        stacks.depth(existing.operands) != stacks.depth(incoming.operands)) {
        return fail("18", "control-flow merge has inconsistent stack or scope shape");
    }
    const StackHandle joined = stacks.join(existing.operands, incoming.operands);
    const bool widened = joined != existing.operands;
    existing.operands = joined;
    return widened;
}

Result<std::size_t> nextPc(const Block& block, std::size_t pc) {
    if (pc + 1 >= block.instructions.size()) {
        return fail("18", "block falls through without a return or tail call");
    }
    return pc + 1;
}

}  // namespace vesko::bytecode
