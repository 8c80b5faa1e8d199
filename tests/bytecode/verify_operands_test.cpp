/*
 * Checks verifyOperands, which tests each instruction's operand against the size of the table or
 * block it indexes, against the primitive registry, or against a count limit. It reports the first
 * failure it finds. Most cases start from the fixture's valid artifact and overwrite block 0
 * through onlyInstruction, while the later tests build a minimal Bytecode directly. The cases also
 * fix which failure wins when there are several: an earlier block before a later one, and an
 * earlier instruction before a later one in the same block.
 */
#include <gtest/gtest.h>

#include "bytecode/verification.hpp"
#include "bytecode/verify_fixtures.hpp"

namespace vesko::bytecode {
namespace {

using testing::BrokenArtifact;
using testing::op;
using B = Bytecode;
using O = Opcode;

// Block 0 holds only `tested`, after two fillers so that jump targets have room.
auto onlyInstruction(Op tested) {
    return [tested](B& b) {
        // Both fillers are in range, since constant 0 exists, so any error comes from the tested
        // op. That op always sits at index 2 of a three-instruction block.
        b.blocks[0].instructions = {Instruction{0, op(O::ConstantOp, 0)}, Instruction{0, op(O::DiscardOp)},
                                    Instruction{0, tested}};
    };
}

// Each message names the table size as the exclusive upper bound. With one constant, ConstantOp 1
// fails as "outside 0..1" while ConstantOp 0 would pass. Block 0 has three instructions, so jump
// target 2 (the jump's own position) passes and 3 fails. Primitives stop at 204, and the values
// and call count limit of 100000 is inclusive. 4294967295 is the largest 32-bit value and must
// still be reported as out of range.
TEST(OperandsTest, EachOperandKeepsToItsRange) {
    // The valid artifact has 1 constant, 5 bindings, 1 global, 1 function, 3 scopes, 1 guard.
    testing::expectEachResult(verifyOperands, std::vector<BrokenArtifact>{
        {"valid", [](B&) {}, ""},
        {"constant", onlyInstruction(op(O::ConstantOp, 1)), "VKM106 constant operand: index 1 outside 0..1"},
        {"load lexical", onlyInstruction(op(O::LoadLexicalOp, 5)), "VKM106 lexical operand: index 5 outside 0..5"},
        {"set lexical", onlyInstruction(op(O::SetLexicalOp, 5)), "VKM106 lexical operand: index 5 outside 0..5"},
        {"define lexical", onlyInstruction(op(O::DefineLexicalOp, 7)), "VKM106 lexical operand: index 7 outside 0..5"},
        {"initialize lexical", onlyInstruction(op(O::InitializeLexicalOp, 5)), "VKM106 lexical operand: index 5 outside 0..5"},
        {"last binding", onlyInstruction(op(O::InitializeLexicalOp, 4)), ""},
        {"load global", onlyInstruction(op(O::LoadGlobalOp, 1)), "VKM106 global operand: index 1 outside 0..1"},
        {"set global", onlyInstruction(op(O::SetGlobalOp, 1)), "VKM106 global operand: index 1 outside 0..1"},
        {"define global", onlyInstruction(op(O::DefineGlobalOp, 4294967295u)), "VKM106 global operand: index 4294967295 outside 0..1"},
        {"last primitive", onlyInstruction(op(O::LoadPrimitiveOp, 204)), ""},
        {"primitive 205", onlyInstruction(op(O::LoadPrimitiveOp, 205)), "VKM117 primitive operand outside registry"},
        {"huge primitive", onlyInstruction(op(O::LoadPrimitiveOp, 4294967295u)), "VKM117 primitive operand outside registry"},
        {"function", onlyInstruction(op(O::MakeClosureOp, 1)), "VKM106 function operand: index 1 outside 0..1"},
        {"values at the limit", onlyInstruction(op(O::MakeValuesOp, 100000)), ""},
        {"values over the limit", onlyInstruction(op(O::MakeValuesOp, 100001)), "VKM102 instruction operand count exceeds limit"},
        {"call over the limit", onlyInstruction(op(O::CallOp, 100001)), "VKM102 instruction operand count exceeds limit"},
        {"tail call over the limit", onlyInstruction(op(O::TailCallOp, 4294967295u)), "VKM102 instruction operand count exceeds limit"},
        {"tail call of none", onlyInstruction(op(O::TailCallOp, 0)), ""},
        {"enter-let scope", onlyInstruction(op(O::EnterLetOp, 3, {9})), "VKM106 scope operand: index 3 outside 0..3"},
        {"recursive scope", onlyInstruction(op(O::EnterRecursiveScopeOp, 3)), "VKM106 scope operand: index 3 outside 0..3"},
        {"enter-let target beyond the bindings", onlyInstruction(op(O::EnterLetOp, 1, {9})), "VKM113 enter-let targets do not exactly initialize its fixed cells"},
        {"jump to itself", onlyInstruction(op(O::JumpOp, 2)), ""},
        {"jump past the block", onlyInstruction(op(O::JumpOp, 3)), "VKM106 jump target: index 3 outside 0..3"},
        {"conditional jump past the block", onlyInstruction(op(O::JumpIfFalseOp, 3)), "VKM106 jump target: index 3 outside 0..3"},
        {"jump target counts its own block", [](B& b) { b.blocks[1].instructions[0].op = op(O::JumpOp, 2); }, "VKM106 jump target: index 2 outside 0..2"},
        {"guard", onlyInstruction(op(O::GuardOp, 1)), "VKM106 guard operand: index 1 outside 0..1"},
        {"block order decides",
         [](B& b) {
             // Block 0 breaks a guard index and block 1 breaks a constant index; the guard error
             // is expected, so block 0 is checked first.
             b.blocks[0].instructions.back().op = op(O::GuardOp, 5);
             b.blocks[1].instructions[0].op = op(O::ConstantOp, 5);
         },
         "VKM106 guard operand: index 5 outside 0..1"},
        {"instruction order decides",
         [](B& b) {
             // Both errors are in block 1, and instruction 0's constant error wins over
             // instruction 1's guard error.
             b.blocks[1].instructions[0].op = op(O::ConstantOp, 5);
             b.blocks[1].instructions[1].op = op(O::GuardOp, 5);
         },
         "VKM106 constant operand: index 5 outside 0..1"},
    });
}

// The fixed cells are the scope's bindings without the overlaid ones, kept in binding order.
// oneOverlay has bindings 4, 5 and 6 with 5 overlaid, which leaves 4 and 6, so only the targets
// {4, 6} pass; reversed, duplicated, missing or overlaid targets fail. When every binding is
// overlaid, or the scope has none, only an empty target list is accepted.
TEST(OperandsTest, EnterLetTargetsAreExactlyTheFixedCells) {
    const std::string mismatch = "VKM113 enter-let targets do not exactly initialize its fixed cells";
    struct Case {
        Scope scope;
        std::vector<std::uint32_t> targets;
        bool passes;
    };
    const Scope oneOverlay{0, {4, 5, 6}, {Overlay{5, GlobalAccess{0}}}};
    const Scope allOverlaid{0, {4, 5}, {Overlay{4, GlobalAccess{0}}, Overlay{5, LexicalAccess{1}}}};
    const std::vector<Case> cases = {
        {oneOverlay, {4, 6}, true},   {oneOverlay, {6, 4}, false},    {oneOverlay, {4, 5, 6}, false},
        {oneOverlay, {4}, false},     {oneOverlay, {4, 6, 6}, false}, {oneOverlay, {}, false},
        {allOverlaid, {}, true},      {allOverlaid, {4}, false},      {Scope{0, {}, {}}, {}, true},
        {Scope{0, {}, {}}, {0}, false},
    };
    for (const Case& c : cases) {
        Bytecode bytecode;
        bytecode.scopes = {c.scope};
        // A single root block holding one EnterLetOp on scope 0 keeps every other operand rule out
        // of the check.
        bytecode.blocks = {testing::block(0, RootRole{0}, {op(O::EnterLetOp, 0, c.targets)})};
        const auto result = verifyOperands(bytecode);
        if (c.passes) {
            EXPECT_TRUE(testing::succeeds(result));
        } else {
            // The target count is printed to help tell failing cases apart.
            EXPECT_TRUE(testing::failsWith(result, mismatch)) << c.targets.size();
        }
    }
}

// Neither an absent block list nor an empty block gives verifyOperands an instruction to check.
// Rejecting empty blocks is verifyStructure's job, as its own test shows.
TEST(OperandsTest, NoBlocksAndEmptyBlocksPass) {
    EXPECT_TRUE(testing::succeeds(verifyOperands(Bytecode{})));
    Bytecode bytecode;
    bytecode.blocks = {testing::block(0, RootRole{0}, {})};
    EXPECT_TRUE(testing::succeeds(verifyOperands(bytecode)));
}

}  // namespace
}  // namespace vesko::bytecode
