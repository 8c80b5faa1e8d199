// Fixture artifacts described as readable C++ and written by the engine's own canonical writer,
// so no test holds a hand-typed byte dump. The builder takes a program the way a compiler would
// emit it: bindings, scopes, functions, guards and root blocks, with instructions that name
// constants by their datum text and globals by their name. When the artifact is built, the
// string, constant, anchor and global tables are collected from those references, sorted and
// deduplicated, and every reference is resolved to its index, which is what makes a valid
// artifact's tables minimal and ordered.
//
//   vesko::test::ArtifactBuilder artifact;
//   artifact.root({loadGlobal("display"), constant("\"hi\""), call(1), ret()});
//   std::vector<std::uint8_t> bytes = artifact.bytes();
//
// A test that needs an invalid artifact takes `record()`, changes it and writes it with
// `writeArtifact`. Table, binding, scope, function and guard indices are handed out in the order
// of the calls that create them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "bytecode/bytecode.hpp"
#include "bytecode/canonical_writer.hpp"
#include "bytecode/constants.hpp"
#include "registry/registry.hpp"

namespace vesko::test {

namespace bc = vesko::bytecode;

// One instruction with its symbolic references; `op` holds the final operand for everything else.
struct Step {
    bc::Op op;
    std::optional<std::string> constantText;  // ConstantOp
    std::optional<std::string> globalName;    // LoadGlobalOp, SetGlobalOp, DefineGlobalOp
    bc::Anchor anchor{1, 1};

    // The source position the instruction is charged to (anchors default to line 1, column 1).
    Step at(std::uint32_t line, std::uint32_t column) const {
        Step copy = *this;
        copy.anchor = {line, column};
        return copy;
    }
};
using Code = std::vector<Step>;

namespace detail {
inline Step plain(bc::Opcode opcode, std::uint32_t operand = 0) { return Step{bc::Op{opcode, operand, {}}, {}, {}}; }
inline Step onGlobal(bc::Opcode opcode, std::string name) { return Step{bc::Op{opcode, 0, {}}, {}, std::move(name)}; }
}  // namespace detail

inline Step constant(std::string datumText) {
    return Step{bc::Op{bc::Opcode::ConstantOp, 0, {}}, std::move(datumText), {}};
}
inline Step loadLexical(std::uint32_t binding) { return detail::plain(bc::Opcode::LoadLexicalOp, binding); }
inline Step loadGlobal(std::string name) { return detail::onGlobal(bc::Opcode::LoadGlobalOp, std::move(name)); }
inline Step loadPrimitive(std::uint32_t id) { return detail::plain(bc::Opcode::LoadPrimitiveOp, id); }
// The primitive of that registry name; an unknown name is a mistake in the test itself.
inline Step loadPrimitive(std::string_view name) {
    auto id = registry::primitiveId(name);
    if (!id) throw std::invalid_argument("no primitive named " + std::string(name));
    return loadPrimitive(static_cast<std::uint32_t>(*id));
}
inline Step makeClosure(std::uint32_t function) { return detail::plain(bc::Opcode::MakeClosureOp, function); }
inline Step requireOne() { return detail::plain(bc::Opcode::RequireOneOp); }
inline Step discard() { return detail::plain(bc::Opcode::DiscardOp); }
inline Step makeValues(std::uint32_t count) { return detail::plain(bc::Opcode::MakeValuesOp, count); }
inline Step setLexical(std::uint32_t binding) { return detail::plain(bc::Opcode::SetLexicalOp, binding); }
inline Step setGlobal(std::string name) { return detail::onGlobal(bc::Opcode::SetGlobalOp, std::move(name)); }
inline Step defineLexical(std::uint32_t binding) { return detail::plain(bc::Opcode::DefineLexicalOp, binding); }
inline Step defineGlobal(std::string name) { return detail::onGlobal(bc::Opcode::DefineGlobalOp, std::move(name)); }
inline Step enterLet(std::uint32_t scope, std::vector<std::uint32_t> targets) {
    return Step{bc::Op{bc::Opcode::EnterLetOp, scope, std::move(targets)}, {}, {}};
}
inline Step enterRecursiveScope(std::uint32_t scope) { return detail::plain(bc::Opcode::EnterRecursiveScopeOp, scope); }
inline Step initializeLexical(std::uint32_t binding) {
    return detail::plain(bc::Opcode::InitializeLexicalOp, binding);
}
inline Step leaveScope() { return detail::plain(bc::Opcode::LeaveScopeOp); }
inline Step jump(std::uint32_t target) { return detail::plain(bc::Opcode::JumpOp, target); }
inline Step jumpIfFalse(std::uint32_t target) { return detail::plain(bc::Opcode::JumpIfFalseOp, target); }
inline Step call(std::uint32_t argumentCount) { return detail::plain(bc::Opcode::CallOp, argumentCount); }
inline Step tailCall(std::uint32_t argumentCount) { return detail::plain(bc::Opcode::TailCallOp, argumentCount); }
inline Step guard(std::uint32_t guardId) { return detail::plain(bc::Opcode::GuardOp, guardId); }
inline Step ret() { return detail::plain(bc::Opcode::ReturnOp); }

// An overlay's fallback: an earlier binding, or a global by name.
struct LexicalFallback {
    std::uint32_t binding = 0;
};
struct GlobalFallback {
    std::string name;
};
struct OverlaySpec {
    std::uint32_t binding = 0;
    std::variant<LexicalFallback, GlobalFallback> fallback;
};

struct ClauseCode {
    Code test;
    Code body;
};

// The canonical bytes of any record, valid or not.
inline std::vector<std::uint8_t> writeArtifact(const bc::Bytecode& record) { return bc::canonicalBytecode(record); }

class ArtifactBuilder {
public:
    ArtifactBuilder& sourceSha256(std::string digest) {
        source_ = std::move(digest);
        return *this;
    }
    ArtifactBuilder& coreIrSha256(std::string digest) {
        coreIr_ = std::move(digest);
        return *this;
    }
    ArtifactBuilder& requireExplicitInput() {
        explicitInput_ = true;
        return *this;
    }
    // A global that exists without any instruction naming it (a compiler emits only named ones).
    ArtifactBuilder& global(std::string name) {
        extraGlobals_.insert(std::move(name));
        return *this;
    }

    std::uint32_t userBinding(std::string name) { return addBinding({std::move(name), 0}); }
    std::uint32_t tempBinding(std::uint32_t number) { return addBinding({std::nullopt, number}); }

    std::uint32_t scope(std::vector<std::uint32_t> bindings, std::vector<OverlaySpec> overlays = {}) {
        scopes_.push_back({std::move(bindings), std::move(overlays)});
        return static_cast<std::uint32_t>(scopes_.size() - 1);
    }

    std::uint32_t function(std::uint32_t scope, std::vector<std::uint32_t> fixed, std::optional<std::uint32_t> rest,
                           std::vector<std::uint32_t> captures, Code body) {
        const auto id = static_cast<std::uint32_t>(functions_.size());
        functions_.push_back(bc::FunctionRow{id, scope, std::move(fixed), rest, std::move(captures),
                                             addBlock(bc::FunctionRole{id}, std::move(body))});
        return id;
    }

    std::uint32_t guard(std::uint32_t scope, std::uint32_t condition, Code protectedCode,
                        std::vector<ClauseCode> clauses = {}, std::optional<Code> elseCode = std::nullopt) {
        const auto id = static_cast<std::uint32_t>(guards_.size());
        bc::GuardRow row{id, scope, condition, addBlock(bc::GuardProtectedRole{id}, std::move(protectedCode)), {}, {}};
        for (std::uint32_t clause = 0; clause < clauses.size(); ++clause) {
            const std::uint32_t test = addBlock(bc::GuardTestRole{id, clause}, std::move(clauses[clause].test));
            row.clauses.push_back({test, addBlock(bc::GuardBodyRole{id, clause}, std::move(clauses[clause].body))});
        }
        if (elseCode) row.elseBlock = addBlock(bc::GuardElseRole{id}, std::move(*elseCode));
        guards_.push_back(std::move(row));
        return id;
    }

    std::uint32_t root(Code code) {
        const auto index = static_cast<std::uint32_t>(roots_.size());
        roots_.push_back(addBlock(bc::RootRole{index}, std::move(code)));
        return index;
    }

    // The decoded form of the artifact; `canonicalBytes` and `bytecodeSha256` stay empty.
    bc::Bytecode record() const {
        bc::Bytecode record;
        record.sourceSha256 = source_;
        record.coreIrSha256 = coreIr_;
        if (explicitInput_) record.requirements.emplace_back(bc::EXPLICIT_INPUT_REQUIREMENT);

        const std::vector<std::string> globalNames = sortedGlobalNames();
        record.strings = sortedUnique(collectStrings(globalNames));
        record.constants = sortedUnique(collectConstants());
        const std::vector<bc::Anchor> anchors = collectAnchors();
        record.anchors = anchors;

        // Filled in place: moving a label variant trips a false uninitialised warning of GCC 12.
        record.bindings.resize(bindings_.size());
        for (std::uint32_t id = 0; id < bindings_.size(); ++id) {
            record.bindings[id].id = id;
            if (bindings_[id].user) {
                record.bindings[id].label = bc::UserLabel{*bindings_[id].user};
            } else {
                record.bindings[id].label = bc::TempLabel{bindings_[id].temp};
            }
        }
        for (std::uint32_t id = 0; id < globalNames.size(); ++id) {
            const std::string& name = globalNames[id];
            std::optional<std::uint32_t> primitive;
            if (auto found = registry::primitiveId(name)) primitive = static_cast<std::uint32_t>(*found);
            record.globals.push_back({id, indexOf(record.strings, name), primitive});
        }
        for (std::uint32_t id = 0; id < scopes_.size(); ++id) {
            bc::Scope scope{id, scopes_[id].bindings, {}};
            for (const OverlaySpec& overlay : scopes_[id].overlays) {
                scope.overlays.push_back({overlay.binding, resolveFallback(overlay.fallback, globalNames)});
            }
            record.scopes.push_back(std::move(scope));
        }
        record.functions = functions_;
        record.guards = guards_;
        for (std::uint32_t id = 0; id < blocks_.size(); ++id) {
            bc::Block block{id, blocks_[id].role, {}};
            for (const Step& step : blocks_[id].code) {
                block.instructions.push_back(resolve(step, record.constants, anchors, globalNames));
            }
            record.blocks.push_back(std::move(block));
        }
        record.roots = roots_;
        return record;
    }

    std::vector<std::uint8_t> bytes() const { return writeArtifact(record()); }

private:
    struct ScopeSpec {
        std::vector<std::uint32_t> bindings;
        std::vector<OverlaySpec> overlays;
    };
    // A user label's text, or else a temporary label's number.
    struct LabelSpec {
        std::optional<std::string> user;
        std::uint32_t temp = 0;
    };
    struct BlockSpec {
        bc::BlockRole role;
        Code code;
    };

    std::uint32_t addBinding(LabelSpec label) {
        bindings_.push_back(std::move(label));
        return static_cast<std::uint32_t>(bindings_.size() - 1);
    }

    std::uint32_t addBlock(bc::BlockRole role, Code code) {
        blocks_.push_back({role, std::move(code)});
        return static_cast<std::uint32_t>(blocks_.size() - 1);
    }

    template <class Value>
    static std::vector<Value> sortedUnique(std::vector<Value> values) {
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    }

    template <class Value>
    static std::uint32_t indexOf(const std::vector<Value>& sorted, const Value& value) {
        return static_cast<std::uint32_t>(std::lower_bound(sorted.begin(), sorted.end(), value) - sorted.begin());
    }

    template <class Visit>
    void forEachStep(Visit visit) const {
        for (const BlockSpec& block : blocks_) {
            for (const Step& step : block.code) visit(step);
        }
    }

    // Global names sort like their string indices, since the string table is sorted too.
    std::vector<std::string> sortedGlobalNames() const {
        std::vector<std::string> names(extraGlobals_.begin(), extraGlobals_.end());
        forEachStep([&](const Step& step) {
            if (step.globalName) names.push_back(*step.globalName);
        });
        for (const ScopeSpec& scope : scopes_) {
            for (const OverlaySpec& overlay : scope.overlays) {
                if (const auto* global = std::get_if<GlobalFallback>(&overlay.fallback)) names.push_back(global->name);
            }
        }
        return sortedUnique(std::move(names));
    }

    std::vector<std::string> collectStrings(const std::vector<std::string>& globalNames) const {
        std::vector<std::string> texts = globalNames;
        for (const LabelSpec& label : bindings_) {
            if (label.user) texts.push_back(*label.user);
        }
        return texts;
    }

    std::vector<std::string> collectConstants() const {
        std::vector<std::string> texts;
        forEachStep([&](const Step& step) {
            if (step.constantText) texts.push_back(*step.constantText);
        });
        return texts;
    }

    std::vector<bc::Anchor> collectAnchors() const {
        std::vector<bc::Anchor> anchors;
        forEachStep([&](const Step& step) { anchors.push_back(step.anchor); });
        std::sort(anchors.begin(), anchors.end(), anchorBefore);
        anchors.erase(std::unique(anchors.begin(), anchors.end()), anchors.end());
        return anchors;
    }

    static bool anchorBefore(const bc::Anchor& a, const bc::Anchor& b) {
        return std::pair(a.line, a.column) < std::pair(b.line, b.column);
    }

    static bc::Access resolveFallback(const std::variant<LexicalFallback, GlobalFallback>& fallback,
                                      const std::vector<std::string>& globalNames) {
        if (const auto* lexical = std::get_if<LexicalFallback>(&fallback)) return bc::LexicalAccess{lexical->binding};
        return bc::GlobalAccess{indexOf(globalNames, std::get<GlobalFallback>(fallback).name)};
    }

    static bc::Instruction resolve(const Step& step, const std::vector<std::string>& constants,
                                   const std::vector<bc::Anchor>& anchors, const std::vector<std::string>& globalNames) {
        bc::Op op = step.op;
        if (step.constantText) op.operand = indexOf(constants, *step.constantText);
        if (step.globalName) op.operand = indexOf(globalNames, *step.globalName);
        const auto anchor = std::lower_bound(anchors.begin(), anchors.end(), step.anchor, anchorBefore) - anchors.begin();
        return bc::Instruction{static_cast<std::uint32_t>(anchor), std::move(op)};
    }

    std::string source_ = std::string(64, 'a');
    std::string coreIr_ = std::string(64, 'b');
    bool explicitInput_ = false;
    std::set<std::string> extraGlobals_;
    std::vector<LabelSpec> bindings_;
    std::vector<ScopeSpec> scopes_;
    std::vector<bc::FunctionRow> functions_;
    std::vector<bc::GuardRow> guards_;
    std::vector<BlockSpec> blocks_;
    std::vector<std::uint32_t> roots_;
};

}  // namespace vesko::test
