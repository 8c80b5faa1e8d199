/*
 * Tests the abstract-state helpers behind the block-flow proof. Stacks live in one shared
 * AbstractStacks store and are named by StackHandle values, so several states can hold the same
 * stack, and an AbstractState pairs an operand handle with a scope handle. Each test builds stacks
 * with stackOf, runs one helper, and reads the result back with stacks.entries, which lists
 * entries bottom first. Entry 0 is a single value and 1 is an outcome of any count: only 0 passes
 * popSingle, and a merge only turns 0 into 1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bytecode/abstract_state.hpp"
#include "bytecode/tables.hpp"
#include "bytecode/test_support.hpp"

namespace vesko::bytecode {
namespace {

using testing::failsWith;
using Entries = std::vector<std::uint32_t>;

// Pushes the entries in order onto the empty stack, so the last entry ends on top: {0, 1} gives a
// stack whose top is 1.
StackHandle stackOf(AbstractStacks& stacks, const Entries& entries) {
    StackHandle stack = AbstractStacks::empty;
    for (const std::uint32_t entry : entries) stack = stacks.push(stack, entry);
    return stack;
}

TEST(AbstractStateTest, PopAbstractTakesTheTopOrReportsUnderflow) {
    AbstractStacks stacks;
    AbstractState state{stackOf(stacks, {0, 1}), AbstractStacks::empty};
    // The top of {0, 1} is 1, so the pop returns 1 and leaves {0}.
    EXPECT_EQ(popAbstract(stacks, state, "discard"), 1u);
    EXPECT_EQ(stacks.entries(state.operands), Entries{0});
    AbstractState empty;
    // A default AbstractState has empty stacks, so the pop has nothing to take.
    EXPECT_TRUE(failsWith(popAbstract(stacks, empty, "discard"), "VKM118 discard underflows the outcome stack"));
    // A failed pop leaves the handle as it was.
    EXPECT_EQ(empty.operands, AbstractStacks::empty);
}

TEST(AbstractStateTest, PopSingleLeavesWhatOneByOnePopsWouldLeave) {
    struct Case {
        Entries operands;
        std::int64_t count;
        std::string failure;  // empty: succeeds
        Entries left;
    };
    // popSingle takes entries one at a time from the top and stops at the first failure, with the
    // failing entry already gone. For {0, 1, 0, 0} and count 3 it takes 0 and 0, then takes 1 and
    // fails, leaving {0}. For {0, 0, 0} and count 5 it empties the stack and then underflows. A
    // count of 0 or -1 takes nothing and succeeds.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 2, "", {0}},
        {{1}, 0, "", {1}},
        {{}, -1, "", {}},
        {{1}, 2, "VKM118 call requires single-value operands", {}},
        {{0}, 2, "VKM118 call underflows the outcome stack", {}},
        {{1, 0}, 2, "VKM118 call requires single-value operands", {}},
        {{0, 1, 0, 0}, 3, "VKM118 call requires single-value operands", {0}},
        {{1, 0, 0}, 5, "VKM118 call requires single-value operands", {}},
        {{0, 0, 0}, 5, "VKM118 call underflows the outcome stack", {}},
    };
    for (const Case& c : cases) {
        AbstractStacks stacks;
        AbstractState state{stackOf(stacks, c.operands), AbstractStacks::empty};
        const auto result = popSingle(stacks, state, c.count, "call");
        if (c.failure.empty()) {
            EXPECT_TRUE(result.has_value()) << c.count;
        } else {
            EXPECT_TRUE(failsWith(result, c.failure)) << c.count;
        }
        EXPECT_EQ(stacks.entries(state.operands), c.left) << c.count;
    }
}

TEST(AbstractStateTest, MergeWidensOnlyFromSingleToAny) {
    struct Case {
        Entries existing, incoming;
        bool widened;
        Entries after;
    };
    // Merging goes entry by entry and sets an existing 0 to 1 where the incoming entry is 1. It
    // returns true only when some entry changed: {0, 1, 0} with {1, 0, 1} gives {1, 1, 1}, and an
    // existing 1 stays 1 against an incoming 0.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 1}, true, {0, 1}},
        {{1}, {0}, false, {1}},
        {{}, {}, false, {}},
        {{0, 1, 0}, {1, 0, 1}, true, {1, 1, 1}},
        {{1, 0, 0}, {1, 0, 0}, false, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        AbstractStacks stacks;
        AbstractState existing{stackOf(stacks, c.existing), AbstractStacks::empty};
        const AbstractState incoming{stackOf(stacks, c.incoming), AbstractStacks::empty};
        EXPECT_EQ(mergeState(stacks, existing, incoming), c.widened);
        EXPECT_EQ(stacks.entries(existing.operands), c.after);
        EXPECT_EQ(mergeState(stacks, existing, incoming), false) << "a repeated merge changes nothing";
        EXPECT_EQ(stacks.entries(incoming.operands), c.incoming);
    }
}

TEST(AbstractStateTest, MergeOfDifferentShapesFailsAndChangesNothing) {
    const std::string shape = "VKM118 control-flow merge has inconsistent stack or scope shape";
    AbstractStacks stacks;
    AbstractState existing{stackOf(stacks, {0}), stackOf(stacks, {3})};
    const AbstractState before = existing;
    // The first merge differs only in scope depth ({3} against {3, 5}) and the second only in
    // operand depth (1 against 2); each is rejected whole.
    EXPECT_TRUE(failsWith(mergeState(stacks, existing, {stackOf(stacks, {1}), stackOf(stacks, {3, 5})}), shape));
    EXPECT_TRUE(failsWith(mergeState(stacks, existing, {stackOf(stacks, {1, 1}), stackOf(stacks, {3})}), shape));
    EXPECT_EQ(existing, before);
}

TEST(AbstractStateTest, SharedStacksStayIndependent) {
    AbstractStacks stacks;
    AbstractState source{stackOf(stacks, {0, 1}), AbstractStacks::empty};
    // The copy shares the source's stack, yet popping it moves only the copy's handle.
    AbstractState copy = copyState(source);
    ASSERT_TRUE(popAbstract(stacks, copy, "discard"));
    EXPECT_EQ(stacks.entries(source.operands), (Entries{0, 1}));
    // A join that widens builds a new stack: the stack it started from, still held elsewhere, stays.
    AbstractState joined = source;
    ASSERT_EQ(mergeState(stacks, joined, {stackOf(stacks, {1, 0}), AbstractStacks::empty}), true);
    EXPECT_EQ(stacks.entries(joined.operands), (Entries{1, 1}));
    EXPECT_EQ(stacks.entries(source.operands), (Entries{0, 1}));
}

TEST(AbstractStateTest, DeepDropsLandOnTheRightEntry) {
    AbstractStacks stacks;
    Entries entries;
    // 1000 entries with a 1 at every index divisible by 7, so a drop that lands one entry off is
    // likely to show a different prefix.
    for (std::uint32_t i = 0; i < 1000; ++i) entries.push_back(i % 7 == 0 ? 1 : 0);
    const StackHandle stack = stackOf(stacks, entries);
    // Counts 0, 37, 74 and so on up to 999, each checked against the matching prefix of the
    // entries.
    for (std::size_t count = 0; count <= entries.size(); count += 37) {
        const Entries left(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(count));
        EXPECT_EQ(stacks.entries(stacks.drop(stack, count)), left) << count;
    }
}

TEST(AbstractStateTest, NextPcFailsAtTheLastInstruction) {
    // Three default instructions: pc 1 has a successor, while pc 2 is the last one.
    Block block{0, RootRole{0}, std::vector<Instruction>(3)};
    EXPECT_EQ(nextPc(block, 1), 2u);
    EXPECT_TRUE(failsWith(nextPc(block, 2), "VKM118 block falls through without a return or tail call"));
}

}  // namespace
}  // namespace vesko::bytecode
