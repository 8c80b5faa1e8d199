// Reading and verification cost on valid artifacts built to hurt a verifier that follows its
// algorithms naively, each at two sizes so that the growth shows:
//   DeepStack   one block that holds `size` values on its stack across `size` two-way branches
//               that rejoin (a copied stack per instruction would cost size^2);
//   Overlays    one scope of `size` bindings, all but one overlaid, entered by `size` enter-lets
//               (comparing every binding with every overlay would cost size^3);
//   UserLabels  `size` bindings with user labels, each naming one of `size` strings (scanning the
//               string table per label would cost size^2).
// "Read" runs the whole reading pipeline on the bytes (decoding, verification, re-encoding,
// hash); "Verify" runs only the three verifiers on the decoded record.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bytecode/canonical_writer.hpp"
#include "bytecode/module_setup.hpp"
#include "bytecode/reading_pipeline.hpp"
#include "bytecode/verification.hpp"

namespace vesko::bytecode {
namespace {

Instruction at(Opcode opcode, std::uint32_t operand = 0, std::vector<std::uint32_t> targets = {}) {
    return Instruction{0, Op{opcode, operand, std::move(targets)}};
}

// One root block, one constant, one anchor; the shapes add their tables and instructions.
Bytecode baseArtifact() {
    Bytecode bytecode;
    bytecode.sourceSha256 = std::string(64, 'a');
    bytecode.coreIrSha256 = std::string(64, 'b');
    bytecode.constants = {"1"};
    bytecode.anchors = {Anchor{1, 1}};
    bytecode.blocks = {Block{0, RootRole{0}, {}}};
    bytecode.roots = {0};
    return bytecode;
}

Bytecode deepStack(std::uint32_t size) {
    Bytecode bytecode = baseArtifact();
    auto& code = bytecode.blocks[0].instructions;
    code.assign(size, at(Opcode::ConstantOp));
    for (std::uint32_t i = 0; i < size; ++i) {
        const auto pc = static_cast<std::uint32_t>(code.size());
        code.push_back(at(Opcode::ConstantOp));
        code.push_back(at(Opcode::JumpIfFalseOp, pc + 4));
        code.push_back(at(Opcode::DiscardOp));
        code.push_back(at(Opcode::MakeValuesOp, 0));
    }
    code.push_back(at(Opcode::RequireOneOp));
    code.push_back(at(Opcode::CallOp, size - 1));
    code.push_back(at(Opcode::ReturnOp));
    return bytecode;
}

Bytecode overlays(std::uint32_t size) {
    Bytecode bytecode = baseArtifact();
    bytecode.strings = {"g"};
    bytecode.globals = {Global{0, 0, std::nullopt}};
    Scope scope{0, {}, {}};
    for (std::uint32_t binding = 0; binding < size; ++binding) {
        bytecode.bindings.push_back(Binding{binding, TempLabel{binding}});
        scope.bindings.push_back(binding);
        if (binding > 0) scope.overlays.push_back(Overlay{binding, GlobalAccess{0}});
    }
    bytecode.scopes = {scope};
    auto& code = bytecode.blocks[0].instructions;
    for (std::uint32_t i = 0; i < size; ++i) {
        code.push_back(at(Opcode::ConstantOp));
        code.push_back(at(Opcode::EnterLetOp, 0, {0}));
        code.push_back(at(Opcode::LeaveScopeOp));
    }
    code.push_back(at(Opcode::ConstantOp));
    code.push_back(at(Opcode::ReturnOp));
    return bytecode;
}

Bytecode userLabels(std::uint32_t size) {
    Bytecode bytecode = baseArtifact();
    Scope scope{0, {}, {}};
    for (std::uint32_t binding = 0; binding < size; ++binding) {
        char text[16];
        std::snprintf(text, sizeof text, "v%07u", binding);
        bytecode.strings.emplace_back(text);  // ascending, as the zero-padded numbers are
        bytecode.bindings.push_back(Binding{binding, UserLabel{text}});
        scope.bindings.push_back(binding);
    }
    bytecode.scopes = {scope};
    bytecode.blocks[0].instructions = {at(Opcode::EnterRecursiveScopeOp, 0), at(Opcode::LeaveScopeOp),
                                       at(Opcode::ConstantOp), at(Opcode::ReturnOp)};
    return bytecode;
}

Bytecode shape(int index, std::uint32_t size) {
    switch (index) {
        case 0: return deepStack(size);
        case 1: return overlays(size);
        default: return userLabels(size);
    }
}

void BM_Read(benchmark::State& state) {
    initializeBytecodeModule();
    const OutputList bytes = canonicalBytecode(shape(static_cast<int>(state.range(0)), static_cast<std::uint32_t>(state.range(1))));
    for (auto _ : state) {
        auto result = readAndVerifyBytecode(bytes);
        if (!result) state.SkipWithError(result.error().c_str());
        benchmark::DoNotOptimize(result);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_Verify(benchmark::State& state) {
    initializeBytecodeModule();
    const Bytecode bytecode = shape(static_cast<int>(state.range(0)), static_cast<std::uint32_t>(state.range(1)));
    for (auto _ : state) {
        auto result = verifyReferences(bytecode);
        if (result) result = verifyOperands(bytecode);
        if (result) result = verifyStructure(bytecode);
        if (!result) state.SkipWithError(result.error().c_str());
        benchmark::DoNotOptimize(result);
    }
}

// Arguments: shape (0 DeepStack, 1 Overlays, 2 UserLabels) and size; each shape at a tenth of
// its largest size and at (nearly) the largest size the format's count limits allow.
void shapesAtTwoSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"shape", "size"});
    benchmark->Args({0, 1990})->Args({0, 19900});
    benchmark->Args({1, 3300})->Args({1, 33000});
    benchmark->Args({2, 10000})->Args({2, 100000});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Read)->Apply(shapesAtTwoSizes);
BENCHMARK(BM_Verify)->Apply(shapesAtTwoSizes);

}  // namespace
}  // namespace vesko::bytecode
