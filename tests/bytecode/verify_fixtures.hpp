// Decoded records for the verification tests: short constructors for instructions and blocks, and
// a small artifact that passes every verifier, which each test then breaks in one place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bytecode/bytecode.hpp"
#include "bytecode/module_setup.hpp"
#include "bytecode/test_support.hpp"

namespace vesko::bytecode::testing {

inline Op op(Opcode opcode, std::uint32_t operand = 0, std::vector<std::uint32_t> targets = {}) {
    return Op{opcode, operand, std::move(targets)};
}

inline Block block(std::uint32_t id, BlockRole role, const std::vector<Op>& ops) {
    Block result{id, role, {}};
    for (const Op& each : ops) result.instructions.push_back(Instruction{0, each});
    return result;
}

// An artifact that passes every verifier:
//   root block 0: [Constant 0, Discard, MakeClosure 0, EnterLet 1 [2], LoadGlobal 0, LoadLexical 2,
//                  Call 1, LeaveScope, Discard, Guard 0, Return]
//   function 0: scope 0 (bindings [0, 1]: fixed [0], rest 1), captures [3], block 1.
//   scope 1: bindings [2, 3], binding 3 overlaid by global 0; so its fixed cells are [2].
//   guard 0: scope 2 (bindings [4], the condition), protected block 2, clause (3, 4), else block 5.
//   strings "car" (global 0, initialised with primitive 43 "car") and "x" (binding 0's label).
inline Bytecode validArtifact() {
    Bytecode bytecode;
    bytecode.strings = {"car", "x"};
    bytecode.constants = {"1"};
    bytecode.anchors = {Anchor{1, 1}};
    bytecode.bindings.resize(5);
    for (std::uint32_t id = 0; id < 5; ++id) {
        bytecode.bindings[id].id = id;
        bytecode.bindings[id].label = id == 0 ? BindingLabel{UserLabel{"x"}} : BindingLabel{TempLabel{id}};
    }
    bytecode.globals = {Global{0, 0, 43}};
    bytecode.scopes = {Scope{0, {0, 1}, {}}, Scope{1, {2, 3}, {Overlay{3, GlobalAccess{0}}}}, Scope{2, {4}, {}}};
    bytecode.functions = {FunctionRow{0, 0, {0}, 1, {3}, 1}};
    bytecode.guards = {GuardRow{0, 2, 4, 2, {GuardClause{3, 4}}, 5}};
    const std::vector<Op> returnOne = {op(Opcode::ConstantOp, 0), op(Opcode::ReturnOp)};
    bytecode.blocks = {
        block(0, RootRole{0},
              {op(Opcode::ConstantOp, 0), op(Opcode::DiscardOp), op(Opcode::MakeClosureOp, 0),
               op(Opcode::EnterLetOp, 1, {2}), op(Opcode::LoadGlobalOp, 0), op(Opcode::LoadLexicalOp, 2),
               op(Opcode::CallOp, 1), op(Opcode::LeaveScopeOp), op(Opcode::DiscardOp), op(Opcode::GuardOp, 0),
               op(Opcode::ReturnOp)}),
        block(1, FunctionRole{0}, {op(Opcode::LoadLexicalOp, 0), op(Opcode::ReturnOp)}),
        block(2, GuardProtectedRole{0}, returnOne),
        block(3, GuardTestRole{0, 0}, returnOne),
        block(4, GuardBodyRole{0, 0}, returnOne),
        block(5, GuardElseRole{0}, returnOne),
    };
    bytecode.roots = {0};
    return bytecode;
}

// The verifiers look primitive names up through the module's imports.
inline void setUpBytecodeModule() {
    static const bool done = (initializeBytecodeModule(), true);
    (void)done;
}

// One change to the valid artifact and the failure a verifier must then report (empty: passes).
struct BrokenArtifact {
    std::string name;
    std::function<void(Bytecode&)> breakIt;
    std::string failure;
};

template <class Verifier>
void expectEachResult(Verifier verifier, const std::vector<BrokenArtifact>& cases) {
    for (const BrokenArtifact& c : cases) {
        Bytecode bytecode = validArtifact();
        c.breakIt(bytecode);
        const Result<bool> result = verifier(bytecode);
        if (c.failure.empty()) {
            EXPECT_TRUE(succeeds(result)) << c.name;
        } else {
            EXPECT_TRUE(failsWith(result, c.failure)) << c.name;
        }
    }
}

}  // namespace vesko::bytecode::testing
