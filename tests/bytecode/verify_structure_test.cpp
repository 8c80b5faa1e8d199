/*
 * Checks the order in which verifyStructure reports failures: block flow first, then the
 * requirement check, then the minimal-table check. Each case pairs two faults so that only the
 * earlier check's message appears. The last test runs the three verifiers on the fixture artifact
 * in pipeline order.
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

const std::string requirement = "VKM109 explicit-input requirement does not match the global table";

TEST(StructureTest, BlockFlowThenRequirementsThenMinimalTables) {
    testing::expectEachResult(verifyStructure, std::vector<BrokenArtifact>{
        {"valid", [](B&) {}, ""},
        {"block flow before requirements",
         [](B& b) {
             b.blocks[0].instructions.pop_back();
             b.requirements = {"explicit-input"};
         },
         "VKM118 block falls through without a return or tail call"},
        {"lowest block first",
         [](B& b) {
             // Block 3 becomes empty and block 5 loses its final instruction; the empty-block
             // message is expected, so blocks are checked from the lowest index.
             b.blocks[3].instructions.clear();
             b.blocks[5].instructions.pop_back();
         },
         "VKM116 blocks must be nonempty"},
        {"requirements before minimal tables",
         [](B& b) {
             b.requirements = {"explicit-input"};
             b.constants.push_back("2");
         },
         requirement},
        {"minimal tables last", [](B& b) { b.constants.push_back("2"); }, "VKM119 constant table is not the exact referenced set"},
        {"no blocks still checks requirements",
         [](B& b) {
             // Even with no blocks at all, the requirement check still runs.
             b.blocks.clear();
             b.requirements = {"explicit-input"};
         },
         requirement},
    });
}

TEST(StructureTest, TheValidArtifactPassesEveryVerifierInPipelineOrder) {
    // Called directly because this suite has no fixture class to do it.
    testing::setUpBytecodeModule();
    const Bytecode bytecode = testing::validArtifact();
    EXPECT_TRUE(testing::succeeds(verifyReferences(bytecode)));
    EXPECT_TRUE(testing::succeeds(verifyOperands(bytecode)));
    EXPECT_TRUE(testing::succeeds(verifyStructure(bytecode)));
}

}  // namespace
}  // namespace vesko::bytecode
