/*
 * Tests verifyBlockFlow, the proof that each path through a block keeps its operand and scope
 * stacks consistent and ends in a return or tail call. A table of named cases fixes the result for
 * each rule, and every result, failure text included, must also equal the one
 * testing::oracleBlockFlow gives for the same block. Two generators with fixed seeds then build
 * many random blocks, including ones with deep stacks and widening joins, and compare the verifier
 * with the oracle on each. The last test drives the proof through tens of thousands of joins on a
 * stack thousands of entries deep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bytecode/test_support.hpp"
#include "bytecode/verification.hpp"
#include "bytecode/verify_fixtures.hpp"
#include "bytecode/verify_flow_oracle.hpp"

namespace vesko::bytecode {
namespace {

using testing::block;
using testing::failsWith;
using testing::op;
using O = Opcode;

// Scope 0 holds bindings 0 and 1, scope 1 holds binding 2.
Bytecode withScopes() {
    Bytecode bytecode;
    // Initialize-lexical looks up the binding in the innermost open scope, so with these sets
    // binding 1 passes in scope 0 but binding 0 fails while scope 1 is innermost.
    bytecode.scopes = {Scope{0, {0, 1}, {}}, Scope{1, {2}, {}}};
    return bytecode;
}

// One named block, given as its ops, with the exact failure the verifier must report.
struct FlowCase {
    std::string name;
    std::vector<Op> ops;
    std::string failure;  // empty: the block is proved
};

// Suffixes that follow an operation name, as in "VKM118 call" + notSingle.
const std::string underflow = " underflows the outcome stack";
const std::string notSingle = " requires single-value operands";
const std::string returnShape = "VKM118 return requires one outcome and no unresolved scope";
const std::string fallsThrough = "VKM118 block falls through without a return or tail call";
const std::string mergeShape = "VKM118 control-flow merge has inconsistent stack or scope shape";
const std::string unreachable = "VKM118 block contains unreachable instructions";

std::vector<FlowCase> flowCases() {
    // Constant and global loads fall in the oracle's default case and push one single entry, 0.
    const Op constant = op(O::ConstantOp, 0), global = op(O::LoadGlobalOp, 0), ret = op(O::ReturnOp);
    return {
        {"empty block", {}, "VKM116 blocks must be nonempty"},
        {"return of nothing", {ret}, returnShape},
        {"return of one constant", {constant, ret}, ""},
        {"return of two", {constant, constant, ret}, returnShape},
        {"falls through", {constant}, fallsThrough},
        {"jump-if-false at the end", {constant, op(O::JumpIfFalseOp, 0)}, fallsThrough},
        {"endless loop", {op(O::JumpOp, 0)}, ""},
        {"loop with growing stack", {constant, op(O::JumpOp, 0)}, mergeShape},
        {"unreachable tail", {constant, ret, constant}, unreachable},
        {"unreachable faults are not reported", {constant, ret, op(O::DiscardOp)}, unreachable},
        {"return of any count", {op(O::MakeValuesOp, 0), ret}, ""},
        {"require-one narrows", {global, op(O::MakeValuesOp, 0), op(O::RequireOneOp), op(O::CallOp, 1), ret}, ""},
        {"call of any", {global, op(O::MakeValuesOp, 0), op(O::CallOp, 1), ret}, "VKM118 call" + notSingle},
        {"call of a call result", {global, op(O::CallOp, 0), op(O::CallOp, 0), ret}, "VKM118 call" + notSingle},
        {"call of nothing", {op(O::CallOp, 0)}, "VKM118 call" + underflow},
        {"make-values of one is single", {constant, op(O::MakeValuesOp, 1), global, op(O::CallOp, 1), ret}, ""},
        {"make-values of two is any", {constant, constant, op(O::MakeValuesOp, 2), global, op(O::CallOp, 1), ret}, "VKM118 call" + notSingle},
        {"tail call with residue", {global, global, op(O::TailCallOp, 0)}, "VKM118 tail-call retains residual operand work"},
        {"tail call inside an open scope", {op(O::EnterRecursiveScopeOp, 0), global, op(O::TailCallOp, 0)}, ""},
        {"return inside an open scope", {op(O::EnterRecursiveScopeOp, 0), constant, ret}, returnShape},
        {"leave without scope", {op(O::LeaveScopeOp), constant, ret}, "VKM118 leave-scope underflows the scope stack"},
        {"initialize pops first", {op(O::InitializeLexicalOp, 0), constant, ret}, "VKM118 initialize-lexical" + underflow},
        {"initialize without scope", {constant, op(O::InitializeLexicalOp, 0), constant, ret}, "VKM118 initialize-lexical has no active scope"},
        {"initialize in its scope",
         {op(O::EnterRecursiveScopeOp, 0), constant, op(O::InitializeLexicalOp, 1), op(O::LeaveScopeOp), constant, ret}, ""},
        {"initialize of an outer binding",
         {op(O::EnterRecursiveScopeOp, 0), op(O::EnterRecursiveScopeOp, 1), constant, op(O::InitializeLexicalOp, 0)},
         "VKM118 initialize-lexical does not target the active scope"},
        {"assignment of any", {op(O::MakeValuesOp, 0), op(O::SetGlobalOp, 0), ret}, "VKM118 assignment" + notSingle},
        {"assignment leaves any", {constant, op(O::DefineLexicalOp, 0), ret}, ""},
        {"enter-let pops its targets", {constant, op(O::EnterLetOp, 0, {0, 1})}, "VKM118 enter-let" + underflow},
        {"enter-let opens its scope", {constant, op(O::EnterLetOp, 0, {0}), op(O::LeaveScopeOp), constant, ret}, ""},
        {"jump-if-false needs a single", {op(O::MakeValuesOp, 0), op(O::JumpIfFalseOp, 2), constant, ret}, "VKM118 jump-if-false" + notSingle},
        {"discard of nothing", {op(O::DiscardOp)}, "VKM118 discard" + underflow},
        {"require-one of nothing", {op(O::RequireOneOp)}, "VKM118 require-one" + underflow},
        {"guard leaves any", {op(O::GuardOp, 0), op(O::RequireOneOp), op(O::CallOp, 0), ret}, ""},
        {"widening rejoins",
         {global, op(O::JumpIfFalseOp, 5), global, op(O::CallOp, 0), op(O::JumpOp, 6), constant, ret}, ""},
        {"widening reaches a later single-value use",
         {global, op(O::JumpIfFalseOp, 5), global, op(O::CallOp, 0), op(O::JumpOp, 6), constant, global, op(O::CallOp, 1), ret},
         "VKM118 call" + notSingle},
        {"jump-if-false to the next instruction", {constant, op(O::JumpIfFalseOp, 2), constant, ret}, ""},
        {"target queued before fall-through",
         {constant, op(O::JumpIfFalseOp, 3), op(O::LeaveScopeOp), op(O::DiscardOp), constant, ret}, "VKM118 discard" + underflow},
        {"joined scope stacks differ",
         {constant, op(O::JumpIfFalseOp, 3), op(O::EnterRecursiveScopeOp, 0), constant, ret}, mergeShape},
    };
}

// Every case goes through both checks, so a case that gives the expected text but disagrees with
// the oracle still fails.
TEST(BlockFlowTest, EachCaseGivesItsResultAndAgreesWithTheOracle) {
    const Bytecode bytecode = withScopes();
    for (const FlowCase& c : flowCases()) {
        const Block tested = block(0, RootRole{0}, c.ops);
        const auto result = verifyBlockFlow(bytecode, tested);
        if (c.failure.empty()) {
            EXPECT_TRUE(testing::succeeds(result)) << c.name;
        } else {
            EXPECT_TRUE(failsWith(result, c.failure)) << c.name;
        }
        EXPECT_EQ(result, testing::oracleBlockFlow(bytecode, tested)) << c.name;
    }
}

// Random blocks of the flow-relevant instructions, mostly short and small-stacked so that many of
// them get far into the proof; the verifier must give exactly the oracle's result on each.
Block randomBlock(std::mt19937& random) {
    // Gives a uniform value from 0 to bound - 1.
    const auto pick = [&](std::uint32_t bound) { return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(random); };
    // Lengths run from 1 to 12.
    const std::uint32_t length = 1 + pick(12);
    std::vector<Op> ops;
    for (std::uint32_t pc = 0; pc < length; ++pc) {
        // Three of the fourteen choices push a constant, so stacks tend to hold values for later
        // pops. Jump targets are drawn inside the block, and initialize-lexical may name binding
        // 2, which only scope 1 holds.
        switch (pick(14)) {
            case 0: case 1: case 2: ops.push_back(op(O::ConstantOp, 0)); break;
            case 3: ops.push_back(op(O::CallOp, pick(3))); break;
            case 4: ops.push_back(op(O::MakeValuesOp, pick(3))); break;
            case 5: ops.push_back(op(O::JumpIfFalseOp, pick(length))); break;
            case 6: ops.push_back(op(O::JumpOp, pick(length))); break;
            case 7: ops.push_back(op(O::ReturnOp)); break;
            case 8: ops.push_back(op(O::DiscardOp)); break;
            case 9: ops.push_back(op(O::RequireOneOp)); break;
            case 10: ops.push_back(pick(2) ? op(O::EnterRecursiveScopeOp, pick(2)) : op(O::LeaveScopeOp)); break;
            case 11: ops.push_back(op(O::InitializeLexicalOp, pick(3))); break;
            case 12: ops.push_back(op(O::GuardOp, 0)); break;
            // Enter-let gets zero or one target, so it pops zero or one operand.
            default: ops.push_back(pick(2) ? op(O::TailCallOp, pick(2)) : op(O::EnterLetOp, pick(2), std::vector<std::uint32_t>(pick(2)))); break;
        }
    }
    return block(0, RootRole{0}, ops);
}

TEST(BlockFlowTest, RandomBlocksAgreeWithTheOracle) {
    const Bytecode bytecode = withScopes();
    std::mt19937 random(20261212);
    int proved = 0;
    for (int round = 0; round < 40000; ++round) {
        const Block tested = randomBlock(random);
        const auto expected = testing::oracleBlockFlow(bytecode, tested);
        // ASSERT stops the loop at the first mismatch and names its round, so that block can be
        // replayed from the fixed seed.
        ASSERT_EQ(verifyBlockFlow(bytecode, tested), expected) << "round " << round;
        // Counts blocks the oracle proves, so that the check below can catch a generator that
        // almost never gets past an early failure.
        proved += expected.has_value();
    }
    EXPECT_GT(proved, 100) << "the generator should reach the end of the proof now and then";
}

// Blocks that hold up to 120 values while branches and loops replace the entry k below the top by
// a call-like result and rejoin, so joins widen entries deep in shared stacks; a few mutations
// then break them anywhere. Ends either by discarding everything and returning one value or by
// consuming some of the stack with a make-values or a call.
Block deepJoinBlock(std::mt19937& random) {
    const auto pick = [&](std::uint32_t bound) { return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(random); };
    // From 1 to 120 constants form the held stack.
    const std::uint32_t depth = 1 + pick(120);
    std::vector<Op> ops(depth, op(O::ConstantOp, 0));
    for (std::uint32_t piece = pick(30); piece > 0; --piece) {
        const auto pc = static_cast<std::uint32_t>(ops.size());
        // k is below both 6 and depth, so the k + 1 discards never go below the held constants.
        const std::uint32_t k = pick(std::min<std::uint32_t>(depth, 6));
        const bool loop = pick(2) == 0;
        // The piece is a constant, a jump-if-false, k + 1 discards, a guard and k constants, and
        // the jump, filling pc to pc + 2k + 4. For k = 0 that is pc to pc + 4, so after is pc + 5.
        const std::uint32_t after = pc + 2 * k + 5;  // the instruction after the rejoining jump
        ops.push_back(op(O::ConstantOp, 0));
        ops.push_back(op(O::JumpIfFalseOp, after));
        for (std::uint32_t i = 0; i <= k; ++i) ops.push_back(op(O::DiscardOp));
        // The guard replaces the entry k below the top with an any entry, and the constants
        // restore the depth, so the two paths meet with equal shapes.
        for (std::uint32_t i = 0; i <= k; ++i) ops.push_back(op(i == 0 ? O::GuardOp : O::ConstantOp, 0));
        ops.push_back(op(O::JumpOp, loop ? pc : after));
        // In a loop the jump goes back to pc, and the jump-if-false target after is this
        // require-one, which narrows the top entry once more.
        if (loop) ops.push_back(op(O::RequireOneOp));
    }
    if (pick(2)) {
        // The count runs from 0 to depth. A call pops count + 1 entries and can underflow, and the
        // return then needs exactly one entry left.
        ops.push_back(op(pick(2) ? O::MakeValuesOp : O::CallOp, pick(depth + 1)));
    } else {
        ops.insert(ops.end(), depth, op(O::DiscardOp));
        ops.push_back(op(O::ConstantOp, 0));
    }
    ops.push_back(op(O::ReturnOp));
    // pick(4) gives 0 to 3 and the loop runs while above 1, so a block gets no mutation half of
    // the time and one or two otherwise.
    for (std::uint32_t mutations = pick(4); mutations > 1; --mutations) {
        const auto size = static_cast<std::uint32_t>(ops.size());
        const std::vector<Op> replacements = {op(O::DiscardOp), op(O::GuardOp, 0), op(O::JumpOp, pick(size)),
                                              op(O::JumpIfFalseOp, pick(size)), op(O::CallOp, pick(depth + 1)),
                                              op(O::TailCallOp, pick(depth + 1)), op(O::EnterRecursiveScopeOp, 0),
                                              op(O::LeaveScopeOp)};
        ops[pick(size)] = replacements[pick(static_cast<std::uint32_t>(replacements.size()))];
    }
    return block(0, RootRole{0}, ops);
}

TEST(BlockFlowTest, DeepJoinsAgreeWithTheOracle) {
    const Bytecode bytecode = withScopes();
    std::mt19937 random(4242);
    int proved = 0;
    // 500 rounds, because these blocks can be long and deep.
    for (int round = 0; round < 500; ++round) {
        const Block tested = deepJoinBlock(random);
        const auto expected = testing::oracleBlockFlow(bytecode, tested);
        ASSERT_EQ(verifyBlockFlow(bytecode, tested), expected) << "round " << round;
        proved += expected.has_value();
    }
    EXPECT_GT(proved, 50) << "the generator should often build blocks that pass";
}

TEST(BlockFlowTest, DeepStacksAcrossManyJoinsAreProved) {
    // 20000 values held across 20000 two-way branches that rejoin, one side having replaced the
    // top value by a call-like result: every in-state is as deep as the stack, which a copy per
    // instruction would pay for quadratically.
    constexpr std::uint32_t depth = 20000;
    std::vector<Op> ops(depth, op(O::ConstantOp, 0));
    // Each round pushes a constant that the jump-if-false pops. On fall-through the discard and
    // guard turn the top held entry into any. The target pc + 4 is the start of the next round,
    // where both paths meet and the join widens the top entry to 1.
    for (std::uint32_t i = 0; i < depth; ++i) {
        const auto pc = static_cast<std::uint32_t>(ops.size());
        ops.push_back(op(O::ConstantOp, 0));
        ops.push_back(op(O::JumpIfFalseOp, pc + 4));
        ops.push_back(op(O::DiscardOp));
        ops.push_back(op(O::GuardOp, 0));
    }
    const Bytecode bytecode = withScopes();
    // The call pops the callee and depth - 1 arguments, which is all depth held entries, the
    // widened top among them.
    ops.push_back(op(O::CallOp, depth - 1));
    ops.push_back(op(O::ReturnOp));
    EXPECT_TRUE(failsWith(verifyBlockFlow(bytecode, block(0, RootRole{0}, ops)), "VKM118 call" + notSingle));
    // Going before the call and return, the require-one narrows the top back to single, so the
    // call succeeds and leaves its one result for the return.
    ops.insert(ops.end() - 2, op(O::RequireOneOp));
    EXPECT_TRUE(testing::succeeds(verifyBlockFlow(bytecode, block(0, RootRole{0}, ops))));
}

}  // namespace
}  // namespace vesko::bytecode
