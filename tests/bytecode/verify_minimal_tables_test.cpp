/*
 * Tests verifyMinimalTables on the valid fixture artifact, which each case breaks with a single
 * change. The first test checks that each block's role points back at a matching table entry. The
 * second checks that each table holds exactly the entries something references. The named cases
 * also fix the order of reports: roles are checked before tables, the lowest wrong block is
 * reported first, and the constant table is reported before the anchor table. requireAllUsed,
 * which turns a table's used flags into that report, is tested on its own.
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

// Builds the text for a table with unreferenced entries, where label names the table.
std::string unreferenced(const std::string& label) { return "VKM119 " + label + " table is not the exact referenced set"; }

// Gives a change that sets the role of one block in the fixture.
auto role(std::size_t blockIndex, BlockRole newRole) {
    return [blockIndex, newRole](B& b) { b.blocks[blockIndex].role = newRole; };
}

TEST(MinimalTablesTest, EveryRolePointsBackAtItsEntry) {
    testing::expectEachResult(verifyMinimalTables, std::vector<BrokenArtifact>{
        {"valid", [](B&) {}, ""},
        {"root index past the roots", role(0, RootRole{1}), "VKM116 root block role has no matching root table entry"},
        {"root entry naming another block", [](B& b) { b.roots = {1}; }, "VKM116 root block role has no matching root table entry"},
        {"function past the table", role(1, FunctionRole{1}), "VKM116 function block role has no matching function entry"},
        {"protected of a missing guard", role(2, GuardProtectedRole{2}), "VKM116 protected block role has no matching guard entry"},
        {"test of a missing guard", role(3, GuardTestRole{5, 0}), "VKM116 guard-test block role has an invalid guard"},
        {"test of a missing clause", role(3, GuardTestRole{0, 1}), "VKM116 guard-test block role has no matching clause entry"},
        {"test named by no clause", role(4, GuardTestRole{0, 0}), "VKM116 guard-test block role has no matching clause entry"},
        {"body of a missing guard", role(4, GuardBodyRole{1, 0}), "VKM116 guard-body block role has an invalid guard"},
        {"body of a missing clause", role(4, GuardBodyRole{0, 4294967295u}), "VKM116 guard-body block role has no matching clause entry"},
        {"else of a guard without one", [](B& b) { b.guards[0].elseBlock.reset(); }, "VKM116 guard-else block role has no matching guard entry"},
        {"lowest block wins", [](B& b) { b.blocks[1].role = FunctionRole{7}; b.blocks[3].role = RootRole{7}; }, "VKM116 function block role has no matching function entry"},
        {"roles before tables", [](B& b) { b.blocks[3].role = RootRole{7}; b.constants.push_back("2"); }, "VKM116 root block role has no matching root table entry"},
    });
}

TEST(MinimalTablesTest, EveryTableHoldsOnlyReferencedEntries) {
    testing::expectEachResult(verifyMinimalTables, std::vector<BrokenArtifact>{
        {"unused anchor", [](B& b) { b.anchors.push_back(Anchor{2, 1}); }, unreferenced("anchor")},
        {"unused string", [](B& b) { b.strings.push_back("y"); }, unreferenced("string")},
        {"a constant's text is no string reference", [](B& b) { b.strings.push_back("1"); }, unreferenced("string")},
        {"user label marks its string", [](B& b) { b.strings.push_back("y"); b.bindings[1].label = UserLabel{"y"}; }, ""},
        {"shared label text", [](B& b) { b.bindings[1].label = UserLabel{"x"}; }, ""},
        {"unused constant", [](B& b) { b.constants.push_back("2"); }, unreferenced("constant")},
        {"constants before anchors", [](B& b) { b.constants.push_back("2"); b.anchors.push_back(Anchor{2, 1}); }, unreferenced("constant")},
        {"binding only a guard condition", [](B& b) { b.bindings.push_back(Binding{5, TempLabel{5}}); b.guards[0].condition = 5; }, unreferenced("binding")},
        {"binding only an enter-let target", [](B& b) { b.bindings.push_back(Binding{5, TempLabel{5}}); }, unreferenced("binding")},
        {"binding only a fallback", [](B& b) { b.bindings.push_back(Binding{5, TempLabel{5}}); b.scopes[1].overlays[0].fallback = LexicalAccess{5}; }, ""},
        {"binding only loaded", [](B& b) { b.bindings.push_back(Binding{5, TempLabel{5}}); b.blocks[1].instructions[0].op = op(O::LoadLexicalOp, 5); }, ""},
        {"binding only a fixed parameter", [](B& b) { b.bindings.push_back(Binding{5, TempLabel{5}}); b.functions[0].fixed = {0, 5}; }, unreferenced("binding")},
        {"unused global", [](B& b) { b.globals.push_back(Global{1, 1, std::nullopt}); }, unreferenced("global")},
        {"unused scope", [](B& b) { b.scopes.push_back(Scope{3, {}, {}}); }, unreferenced("scope")},
        {"unused function still marks its scope", [](B& b) { b.functions.push_back(FunctionRow{1, 0, {}, std::nullopt, {}, 1}); }, unreferenced("function")},
        {"unused guard", [](B& b) { b.guards.push_back(GuardRow{1, 2, 4, 2, {}, std::nullopt}); }, unreferenced("guard")},
    });
}

TEST(MinimalTablesTest, RequireAllUsedNamesOnlyTheTable) {
    // An empty list of flags passes.
    EXPECT_TRUE(testing::succeeds(requireAllUsed({}, "string")));
    EXPECT_TRUE(testing::succeeds(requireAllUsed({true, true}, "string")));
    EXPECT_TRUE(testing::failsWith(requireAllUsed({true, false, false}, "block"), unreferenced("block")));
    // The report names only the table, so it reads the same whichever entries are unused.
    EXPECT_EQ(requireAllUsed({true, false, false}, "block"), requireAllUsed({false, true, true}, "block"));
}

// With every table empty there are no roles to match and nothing left unreferenced.
TEST(MinimalTablesTest, AllTablesEmptyPass) { EXPECT_TRUE(testing::succeeds(verifyMinimalTables(Bytecode{}))); }

}  // namespace
}  // namespace vesko::bytecode
