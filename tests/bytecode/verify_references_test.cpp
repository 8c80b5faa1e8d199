/*
 * Checks verifyReferences, which validates the cross-references between the artifact's tables:
 * global initializers against the primitive registry, overlays against their scope, functions and
 * guards against the roles of the blocks they name, and roots against root blocks. Each case
 * mutates the fixture's valid artifact and expects the first reported message. Cases with two
 * faults therefore fix the order of checks: globals before roots, overlays before functions, and
 * range before role. Read together, the role cases give the valid layout of six blocks: 0 is the
 * root, 1 is function 0's block, 2 is guard 0's protected block, 3 is its clause-0 test, 4 its
 * body and 5 its else.
 */
#include <gtest/gtest.h>

#include "bytecode/verification.hpp"
#include "bytecode/verify_fixtures.hpp"

namespace vesko::bytecode {
namespace {

using testing::BrokenArtifact;
using B = Bytecode;

class ReferencesTest : public ::testing::Test {
protected:
    // Runs the fixture's module setup before each test; the structure test also calls it before
    // using verifyReferences.
    void SetUp() override { testing::setUpBytecodeModule(); }
};

TEST_F(ReferencesTest, EmptyTablesPass) { EXPECT_TRUE(testing::succeeds(verifyReferences(Bytecode{}))); }

// A global's initializer must be the primitive registered for its name, which is strings[0] here.
// "write" passes with 203 and fails with 202, "input" must have none, and 205 is outside the
// registry. A name that is not a builtin in exact letter case, such as "Car", needs no
// initializer.
TEST_F(ReferencesTest, GlobalInitializersMatchTheRegistry) {
    testing::expectEachResult(verifyReferences, std::vector<BrokenArtifact>{
        {"valid", [](B&) {}, ""},
        {"other primitive", [](B& b) { b.globals[0].initialPrimitive = 42; }, "VKM112 global primitive initializer does not match its name"},
        {"no primitive", [](B& b) { b.globals[0].initialPrimitive.reset(); }, "VKM112 builtin global is missing its primitive initializer"},
        {"unknown primitive", [](B& b) { b.globals[0].initialPrimitive = 205; }, "VKM112 global primitive initializer is unknown"},
        {"write is 203", [](B& b) { b.strings[0] = "write"; b.globals[0].initialPrimitive = 203; }, ""},
        {"write with 202", [](B& b) { b.strings[0] = "write"; b.globals[0].initialPrimitive = 202; }, "VKM112 global primitive initializer does not match its name"},
        {"input with a primitive", [](B& b) { b.strings[0] = "input"; }, "VKM112 global primitive initializer does not match its name"},
        {"input without", [](B& b) { b.strings[0] = "input"; b.globals[0].initialPrimitive.reset(); }, ""},
        {"letter case counts", [](B& b) { b.strings[0] = "Car"; b.globals[0].initialPrimitive.reset(); }, ""},
        {"globals before roots", [](B& b) { b.globals[0].initialPrimitive = 42; b.roots = {9}; }, "VKM112 global primitive initializer does not match its name"},
    });
}

// Binding 4 is not in scope 1, so the first two cases fail on membership, and the second shows
// that membership is checked before the fallback. A lexical fallback must have a smaller binding
// index than the overlaid binding, and it may come from any scope. So 3 falling back to 3 fails, 2
// falling back to 3 fails, and 3 falling back to 0 passes.
TEST_F(ReferencesTest, OverlaysStayInsideTheirScope) {
    // Replaces scope 1's overlays with only the one under test.
    const auto overlay = [](Overlay o) { return [o](B& b) { b.scopes[1].overlays = {o}; }; };
    testing::expectEachResult(verifyReferences, std::vector<BrokenArtifact>{
        {"outside the scope", overlay({4, GlobalAccess{0}}), "VKM113 overlay binding is outside its scope"},
        {"outside before fallback", overlay({4, LexicalAccess{4}}), "VKM113 overlay binding is outside its scope"},
        {"fallback to itself", overlay({3, LexicalAccess{3}}), "VKM113 lexical overlay fallback must refer to an earlier binding"},
        {"fallback to a later binding", overlay({2, LexicalAccess{3}}), "VKM113 lexical overlay fallback must refer to an earlier binding"},
        {"fallback to an earlier binding of another scope", overlay({3, LexicalAccess{0}}), ""},
        {"overlays before functions", [](B& b) { b.scopes[1].overlays = {{4, GlobalAccess{0}}}; b.functions[0].block = 9; }, "VKM113 overlay binding is outside its scope"},
    });
}

// Fixed formals must be strictly increasing, and the rest formal must be greater than the last of
// them. Fixed {5, 2} with rest 1 reports the rest rule, not the ordering, so the rest check runs
// first. Formals must lie in the call scope and captures must not. A further cell in that scope,
// such as binding 2, fails unless an overlay declares it.
TEST_F(ReferencesTest, FunctionsMatchTheirBlockAndScope) {
    const auto function = [](auto change) { return [change](B& b) { change(b.functions[0]); }; };
    testing::expectEachResult(verifyReferences, std::vector<BrokenArtifact>{
        {"block out of range", function([](FunctionRow& f) { f.block = 6; }), "VKM106 function block: index 6 outside 0..6"},
        {"root block", function([](FunctionRow& f) { f.block = 0; }), "VKM114 function points at a non-function block"},
        {"another function's block", [](B& b) { b.blocks[1].role = FunctionRole{1}; }, "VKM114 function block role mismatch"},
        {"rest before fixed, tested first", function([](FunctionRow& f) { f.fixed = {5, 2}; f.rest = 1; }), "VKM114 rest binding must follow fixed bindings"},
        {"rest equal to last fixed", function([](FunctionRow& f) { f.rest = 0; }), "VKM114 rest binding must follow fixed bindings"},
        {"repeated fixed", function([](FunctionRow& f) { f.fixed = {0, 0}; f.rest.reset(); }), "VKM114 fixed bindings must be sorted and unique"},
        {"unsorted fixed", function([](FunctionRow& f) { f.fixed = {1, 0}; f.rest.reset(); }), "VKM114 fixed bindings must be sorted and unique"},
        {"capture local to the scope", function([](FunctionRow& f) { f.captures = {1}; }), "VKM114 function capture is local to its call scope"},
        {"fixed formal outside the scope", function([](FunctionRow& f) { f.fixed = {0, 2}; f.rest.reset(); }), "VKM114 function formal is absent from its call scope"},
        {"rest formal outside the scope", function([](FunctionRow& f) { f.rest = 4; }), "VKM114 function formal is absent from its call scope"},
        {"empty fixed with any rest", [](B& b) { b.scopes[0].bindings = {1}; b.functions[0].fixed = {}; }, ""},
        {"undeclared local cell", [](B& b) { b.scopes[0].bindings = {0, 1, 2}; }, "VKM114 function scope contains undeclared local cells"},
        {"local cell declared by an overlay", [](B& b) { b.scopes[0].bindings = {0, 1, 2}; b.scopes[0].overlays = {{2, GlobalAccess{0}}}; }, ""},
    });
}

// Setting scope 2's bindings to {3, 4} invalidates the condition scope. Every block reference is
// range-checked before its role is checked, and a clause's test is checked before its body. So
// clause {4, 9} reports the body range while {9, 9} reports the test range. Role mismatches
// include the owning guard and clause: block 3 must be the test of guard 0, clause 0. A guard with
// no clauses and no else passes.
TEST_F(ReferencesTest, GuardsMatchTheirBlocksAndScope) {
    const auto guard = [](auto change) { return [change](B& b) { change(b.guards[0]); }; };
    const auto clause = [](GuardClause c) { return [c](B& b) { b.guards[0].clauses = {c}; }; };
    testing::expectEachResult(verifyReferences, std::vector<BrokenArtifact>{
        {"condition outside its scope", guard([](GuardRow& g) { g.condition = 3; }), "VKM115 guard condition scope is invalid"},
        {"extra binding in the guard scope", [](B& b) { b.scopes[2].bindings = {3, 4}; }, "VKM115 guard condition scope is invalid"},
        {"protected out of range", guard([](GuardRow& g) { g.protectedBlock = 6; }), "VKM106 guard protected block: index 6 outside 0..6"},
        {"protected is a test block", guard([](GuardRow& g) { g.protectedBlock = 3; }), "VKM115 guard points at a non-protected block"},
        {"protected of another guard", [](B& b) { b.blocks[2].role = GuardProtectedRole{1}; }, "VKM115 guard protected block role mismatch"},
        {"body range before test role", clause({4, 9}), "VKM106 guard body block: index 9 outside 0..6"},
        {"test range first", clause({9, 9}), "VKM106 guard test block: index 9 outside 0..6"},
        {"test is a body block", clause({4, 4}), "VKM115 guard test points at the wrong block role"},
        {"test block also the body", clause({3, 3}), "VKM115 guard body points at the wrong block role"},
        {"test of clause 1", [](B& b) { b.blocks[3].role = GuardTestRole{0, 1}; }, "VKM115 guard test block role mismatch"},
        {"body of another guard", [](B& b) { b.blocks[4].role = GuardBodyRole{1, 0}; }, "VKM115 guard body block role mismatch"},
        {"else out of range", guard([](GuardRow& g) { g.elseBlock = 6; }), "VKM106 guard else block: index 6 outside 0..6"},
        {"else is the protected block", guard([](GuardRow& g) { g.elseBlock = 2; }), "VKM115 guard else points at the wrong block role"},
        {"else of another guard", [](B& b) { b.blocks[5].role = GuardElseRole{3}; }, "VKM115 guard else block role mismatch"},
        {"no clauses and no else", guard([](GuardRow& g) { g.clauses = {}; g.elseBlock.reset(); }), ""},
    });
}

// The bound 0..6 again reflects six blocks. Repeating block 0 fails as a role mismatch rather than
// a range or kind error, because the second entry's position does not match the root block's role.
TEST_F(ReferencesTest, RootsNameRootBlocksOfTheirPosition) {
    testing::expectEachResult(verifyReferences, std::vector<BrokenArtifact>{
        {"out of range", [](B& b) { b.roots = {7}; }, "VKM106 root block: index 7 outside 0..6"},
        {"the same root twice", [](B& b) { b.roots = {0, 0}; }, "VKM116 root block role mismatch"},
        {"a function block", [](B& b) { b.roots = {1}; }, "VKM116 root points at a non-root block"},
        {"huge index", [](B& b) { b.roots = {4294967295u}; }, "VKM106 root block: index 4294967295 outside 0..6"},
    });
}

}  // namespace
}  // namespace vesko::bytecode
