// Abstract state of the block-flow proof: the shape of the outcome stack and of the scope stack
// just before an instruction runs, with the operations the proof performs on it.
//
// Stacks are persistent and interned: a stack is a handle to its top node, a push shares everything
// below, and two stacks with the same entries always have the same handle. So recording the in-state
// of every instruction costs one handle instead of one copy of the stack, and comparing two stacks
// is comparing two integers, however deep the stacks grow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "result.hpp"

namespace vesko::bytecode {

struct Block;

// Outcome kinds on the abstract outcome stack.
inline constexpr std::uint32_t singleOutcome = 0;  // exactly one value
inline constexpr std::uint32_t anyOutcome = 1;     // any number of values

using StackHandle = std::uint32_t;

// The node store behind every stack of one proof. Nodes are never changed or freed while the store
// lives; a handle stays valid as long as its store.
class AbstractStacks {
public:
    static constexpr StackHandle empty = 0;

    AbstractStacks();

    StackHandle push(StackHandle below, std::uint32_t entry);
    std::uint32_t top(StackHandle stack) const { return nodes_[stack].entry; }
    StackHandle below(StackHandle stack) const { return nodes_[stack].below; }
    std::size_t depth(StackHandle stack) const { return nodes_[stack].depth; }
    // How many entries from the top down are single-value outcomes before the first other entry.
    std::size_t singleRun(StackHandle stack) const { return nodes_[stack].singleRun; }
    // The stack left after removing the top `count` entries; count must not exceed the depth.
    StackHandle drop(StackHandle stack, std::size_t count) const;
    // Two stacks of equal depth joined entry by entry: an entry is anyOutcome when either side has
    // it. Gives `existing` itself when nothing widened.
    StackHandle join(StackHandle existing, StackHandle incoming);
    // The entries, bottom first.
    std::vector<std::uint32_t> entries(StackHandle stack) const;

private:
    struct Node {
        std::uint32_t entry;
        StackHandle below;
        StackHandle jump;  // an ancestor for logarithmic level-ancestor walks in drop()
        std::uint32_t depth;
        std::uint32_t singleRun;
    };
    std::vector<Node> nodes_;
    std::unordered_map<std::uint64_t, StackHandle> interned_;  // (entry, below) -> node
    std::unordered_map<std::uint64_t, StackHandle> joined_;    // (existing, incoming) -> join
};

// `operands`: outcome kinds, bottom first; `scopes`: the ids of the open scopes, outermost first.
// Both live in an AbstractStacks store; copying a state is copying its two handles.
struct AbstractState {
    StackHandle operands = AbstractStacks::empty;
    StackHandle scopes = AbstractStacks::empty;
    friend bool operator==(const AbstractState&, const AbstractState&) = default;
};

AbstractState copyState(const AbstractState& state);

// Pops the top outcome kind; on an empty stack fails with "<operation> underflows the outcome stack".
Result<std::uint32_t> popAbstract(const AbstractStacks& stacks, AbstractState& state,
                                  std::string_view operation);

// Pops `count` outcomes from the top down, each of which must be a single value. On failure the
// state keeps exactly what a one-by-one pop would have left: every popped entry, the failing one
// included, is gone.
Result<bool> popSingle(const AbstractStacks& stacks, AbstractState& state, std::int64_t count,
                       std::string_view operation);

// Joins `incoming` into `existing`: the scope stacks must be equal and the outcome stacks equally
// deep. Returns whether `existing` widened; a failing merge changes nothing.
Result<bool> mergeState(AbstractStacks& stacks, AbstractState& existing,
                        const AbstractState& incoming);

// The fall-through successor of instruction `pc`, which must lie inside the block.
Result<std::size_t> nextPc(const Block& block, std::size_t pc);

}  // namespace vesko::bytecode
