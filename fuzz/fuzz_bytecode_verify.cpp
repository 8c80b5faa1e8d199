// Feeds decoded records straight to the verifiers. The input describes small tables that keep
// every promise the section decoders make (ids equal positions, ascending lists, indices inside
// the tables decoding checks) while everything decoding leaves open (block references, roles,
// operands, roots) ranges freely, slightly past the tables' ends. The verifiers run in the
// reading pipeline's order, each only after the one before passed. No record may crash or hang;
// and once operands are proved, the block-flow proof of every block must give exactly the result
// of the plain copying algorithm.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bytecode/module_setup.hpp"
#include "bytecode/verification.hpp"
#include "bytecode/verify_flow_oracle.hpp"

namespace {

using namespace vesko::bytecode;

class RecordMaker {
public:
    explicit RecordMaker(FuzzedDataProvider& input) : input_(input) {}

    Bytecode make() {
        Bytecode b;
        if (input_.ConsumeBool()) b.requirements = {"explicit-input"};
        b.strings = ascendingTexts({"car", "g", "input", "write", "x"});
        b.constants = {"1", "2"};
        b.constants.resize(small(2));
        b.anchors.resize(1 + small(1));
        for (std::uint32_t id = 0, count = small(5); id < count; ++id) b.bindings.push_back(binding(id, b.strings));
        std::int64_t previousName = -1;
        for (std::uint32_t id = 0, count = small(3); id < count && previousName + 1 < std::ssize(b.strings); ++id) {
            const auto name = static_cast<std::uint32_t>(input_.ConsumeIntegralInRange<std::int64_t>(previousName + 1, std::ssize(b.strings) - 1));
            previousName = name;
            std::optional<std::uint32_t> primitive;
            if (input_.ConsumeBool()) primitive = input_.ConsumeBool() ? 43u : input_.ConsumeIntegralInRange<std::uint32_t>(0, 204);
            b.globals.push_back(Global{id, name, primitive});
        }
        for (std::uint32_t id = 0, count = small(3); id < count; ++id) b.scopes.push_back(scope(id, b));
        const std::uint32_t blockCount = small(6);
        for (std::uint32_t id = 0, count = b.scopes.empty() ? 0 : small(2); id < count; ++id) {
            FunctionRow row{id, pick(b.scopes.size()), indices(b.bindings.size(), false), std::nullopt,
                            indices(b.bindings.size(), true), loose(blockCount)};
            if (!b.bindings.empty() && input_.ConsumeBool()) row.rest = pick(b.bindings.size());
            b.functions.push_back(row);
        }
        for (std::uint32_t id = 0, count = b.scopes.empty() || b.bindings.empty() ? 0 : small(2); id < count; ++id) {
            GuardRow row{id, pick(b.scopes.size()), pick(b.bindings.size()), loose(blockCount), {}, std::nullopt};
            for (std::uint32_t clause = 0, clauses = small(2); clause < clauses; ++clause) {
                row.clauses.push_back(GuardClause{loose(blockCount), loose(blockCount)});
            }
            if (input_.ConsumeBool()) row.elseBlock = loose(blockCount);
            b.guards.push_back(row);
        }
        for (std::uint32_t id = 0; id < blockCount; ++id) b.blocks.push_back(block(id, b));
        for (std::uint32_t i = 0, count = small(3); i < count; ++i) b.roots.push_back(loose(blockCount));
        return b;
    }

private:
    std::uint32_t small(std::uint32_t most) { return input_.ConsumeIntegralInRange<std::uint32_t>(0, most); }
    // An index inside a table of `length` entries (which must not be empty).
    std::uint32_t pick(std::size_t length) { return small(static_cast<std::uint32_t>(length - 1)); }
    // An index that decoding leaves unchecked: mostly inside, sometimes just past the end.
    std::uint32_t loose(std::size_t length) { return small(static_cast<std::uint32_t>(length)); }

    std::vector<std::string> ascendingTexts(const std::vector<std::string>& pool) {
        std::vector<std::string> texts;
        for (const std::string& text : pool) {
            if (input_.ConsumeBool()) texts.push_back(text);
        }
        return texts;
    }

    // Binding indices below `length`: strictly ascending when `ascending`, else in any order.
    std::vector<std::uint32_t> indices(std::size_t length, bool ascending) {
        std::vector<std::uint32_t> result;
        for (std::uint32_t index = 0; index < length; ++index) {
            if (!input_.ConsumeBool()) continue;
            result.push_back(ascending ? index : pick(length));
        }
        return result;
    }

    Binding binding(std::uint32_t id, const std::vector<std::string>& strings) {
        Binding row;
        row.id = id;
        if (!strings.empty() && input_.ConsumeBool()) {
            row.label = UserLabel{strings[pick(strings.size())]};
        } else {
            row.label = TempLabel{small(9)};
        }
        return row;
    }

    Scope scope(std::uint32_t id, const Bytecode& b) {
        Scope row{id, indices(b.bindings.size(), true), {}};
        for (std::uint32_t binding = 0; binding < b.bindings.size(); ++binding) {
            if (!input_.ConsumeBool()) continue;
            Access fallback = LexicalAccess{pick(b.bindings.size())};
            if (!b.globals.empty() && input_.ConsumeBool()) fallback = GlobalAccess{pick(b.globals.size())};
            row.overlays.push_back(Overlay{binding, fallback});
        }
        return row;
    }

    BlockRole role(std::uint32_t blockCount) {
        const std::uint32_t owner = small(blockCount > 0 ? 2 : 0);
        switch (small(5)) {
            case 0: return RootRole{owner};
            case 1: return FunctionRole{owner};
            case 2: return GuardProtectedRole{owner};
            case 3: return GuardTestRole{owner, small(2)};
            case 4: return GuardBodyRole{owner, small(2)};
            default: return GuardElseRole{owner};
        }
    }

    Block block(std::uint32_t id, const Bytecode& b) {
        Block row{id, role(static_cast<std::uint32_t>(b.blocks.size() + 1)), {}};
        const std::uint32_t length = small(10);
        for (std::uint32_t pc = 0; pc < length; ++pc) {
            const auto opcode = static_cast<Opcode>(input_.ConsumeIntegralInRange<int>(1, 22));
            Op op{opcode, small(opcode == Opcode::JumpOp || opcode == Opcode::JumpIfFalseOp ? length : 5), {}};
            if (opcode == Opcode::EnterLetOp) op.targets = indices(b.bindings.size() + 1, true);
            row.instructions.push_back(Instruction{pick(b.anchors.size()), op});
        }
        return row;
    }

    FuzzedDataProvider& input_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (initializeBytecodeModule(), true);
    (void)ready;
    FuzzedDataProvider input(data, size);
    const Bytecode bytecode = RecordMaker(input).make();
    if (!verifyReferences(bytecode) || !verifyOperands(bytecode)) return 0;
    for (const Block& block : bytecode.blocks) {
        if (verifyBlockFlow(bytecode, block) != vesko::bytecode::testing::oracleBlockFlow(bytecode, block)) __builtin_trap();
    }
    (void)verifyStructure(bytecode);
    return 0;
}
