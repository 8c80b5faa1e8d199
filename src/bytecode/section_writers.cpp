/*
 * Appends the payload of each artifact section to an OutputList, in the same field order as the
 * matching decoder. Counts go out as u32 before their rows. The binding section turns a user
 * label's text back into a string-table position through StringIndex, which is built lazily, once
 * per call. writeAccess and writeRole emit variant indices as tags, which must match the decoders'
 * tag values.
 */
#include "bytecode/section_writers.hpp"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "bytecode/constants.hpp"
#include "bytecode/instruction_writer.hpp"
#include "bytecode/sequence_checks.hpp"

namespace vesko::bytecode {
namespace {

// Written for a label text that the string table lacks.
constexpr std::uint32_t MISSING_STRING_INDEX = 0xFFFFFFFF;

// Position of each text in the string table, the last one winning for a repeated text. Built once
// per section so a label costs one lookup instead of a scan of the table. A sorted table without
// repeats (what every accepted artifact holds) is searched in place by bisection; any other table
// is indexed by a hash map.
class StringIndex {
public:
    // sortedUnique is tested once. The hash map is filled only for an unsorted or repeating table,
    // with string_view keys into that table, so the table must outlive this index.
    // insert_or_assign lets a later position win: for ["b", "a", "b"], "b" maps to 2.
    explicit StringIndex(std::span<const std::string> strings) : strings_(strings), sorted_(sortedUnique(strings)) {
        if (sorted_) return;
        positions_.reserve(strings.size());
        for (std::size_t position = 0; position < strings.size(); ++position) {
            positions_.insert_or_assign(std::string_view(strings[position]), static_cast<std::uint32_t>(position));
        }
    }

    std::uint32_t positionOf(std::string_view text) {
        if (sorted_) return sortedPositionOf(text);
        auto found = positions_.find(text);
        return found == positions_.end() ? MISSING_STRING_INDEX : found->second;
    }

private:
    // Labels often name texts in table order, so the entry after the last one found is tried
    // before bisecting.
    std::uint32_t sortedPositionOf(std::string_view text) {
        // With table ["a", "b", "c"], looking up "a" then "b" hits guesses 0 and 1 without
        // bisecting. A later lookup of "a" misses guess 2 and falls back to lower_bound, which
        // finds 0.
        std::size_t position = nextGuess_;
        if (position >= strings_.size() || strings_[position] != text) {
            // std::less<> compares std::string with string_view in the same byte order
            // sortedUnique checks, so bisection is valid for any table that passed it.
            const auto found = std::ranges::lower_bound(strings_, text, std::less<>{});
            if (found == strings_.end() || *found != text) return MISSING_STRING_INDEX;
            position = static_cast<std::size_t>(found - strings_.begin());
        }
        // Set after both a hit and a bisection, so the next guess follows the last text found.
        nextGuess_ = position + 1;
        return static_cast<std::uint32_t>(position);
    }

    std::span<const std::string> strings_;
    bool sorted_;
    std::size_t nextGuess_ = 0;
    std::unordered_map<std::string_view, std::uint32_t> positions_;
};

std::uint32_t countOf(std::size_t size) { return static_cast<std::uint32_t>(size); }

void writeAccess(OutputList& output, const Access& access) {
    // The tag is the variant index (0 lexical, 1 global), followed by the alternative's index
    // field.
    writeU8(output, static_cast<std::uint8_t>(access.index()));
    writeU32(output, std::visit([](const auto& variant) { return variant.index; }, access));
}

}  // namespace

void identitySection(OutputList& output, const Bytecode& bytecode) {
    // Emitted in IDENTITY_FIELDS order, the order decodeIdentity expects them.
    for (const IdentityField& field : IDENTITY_FIELDS) writeText(output, field.text);
    writeText(output, bytecode.sourceSha256);
    writeText(output, bytecode.coreIrSha256);
    writeTexts(output, bytecode.requirements);
}

void stringSection(OutputList& output, std::span<const std::string> values) { writeTexts(output, values); }

void anchorSection(OutputList& output, const Bytecode& bytecode) {
    writeU32(output, countOf(bytecode.anchors.size()));
    for (const Anchor& anchor : bytecode.anchors) {
        writeU32(output, anchor.line);
        writeU32(output, anchor.column);
    }
}

void bindingSection(OutputList& output, const Bytecode& bytecode) {
    writeU32(output, countOf(bytecode.bindings.size()));
    // Built only when the first user label appears, so a section holding only temporary labels
    // builds no index.
    std::optional<StringIndex> index;
    for (const Binding& binding : bytecode.bindings) {
        writeU32(output, binding.id);
        // The label tag is its variant index, followed by either the string position or the
        // temporary number.
        writeU8(output, static_cast<std::uint8_t>(binding.label.index()));
        if (const auto* user = std::get_if<UserLabel>(&binding.label)) {
            if (!index) index.emplace(bytecode.strings);
            writeU32(output, index->positionOf(user->text));
        } else {
            writeU32(output, std::get<TempLabel>(binding.label).number);
        }
    }
}

void globalSection(OutputList& output, const Bytecode& bytecode) {
    writeU32(output, countOf(bytecode.globals.size()));
    for (const Global& global : bytecode.globals) {
        writeU32(output, global.id);
        writeU32(output, global.name);
        writeOptionalU32(output, global.initialPrimitive);
    }
}

void scopeSection(OutputList& output, const Bytecode& bytecode) {
    writeU32(output, countOf(bytecode.scopes.size()));
    for (const Scope& scope : bytecode.scopes) {
        writeU32(output, scope.id);
        writeU32s(output, scope.bindings);
        // Overlays are written with an explicit count and rows instead of writeU32s, because each
        // row pairs a binding with an access.
        writeU32(output, countOf(scope.overlays.size()));
        for (const Overlay& overlay : scope.overlays) {
            writeU32(output, overlay.binding);
            writeAccess(output, overlay.fallback);
        }
    }
}

void functionSection(OutputList& output, const Bytecode& bytecode) {
    writeU32(output, countOf(bytecode.functions.size()));
    for (const FunctionRow& function : bytecode.functions) {
        writeU32(output, function.id);
        writeU32(output, function.scope);
        writeU32s(output, function.fixed);
        writeOptionalU32(output, function.rest);
        writeU32s(output, function.captures);
        writeU32(output, function.block);
    }
}

void guardSection(OutputList& output, const Bytecode& bytecode) {
    writeU32(output, countOf(bytecode.guards.size()));
    for (const GuardRow& guard : bytecode.guards) {
        writeU32(output, guard.id);
        writeU32(output, guard.scope);
        writeU32(output, guard.condition);
        writeU32(output, guard.protectedBlock);
        // The clause count precedes the test/body pairs, each written test block first.
        writeU32(output, countOf(guard.clauses.size()));
        for (const GuardClause& clause : guard.clauses) {
            writeU32(output, clause.testBlock);
            writeU32(output, clause.bodyBlock);
        }
        writeOptionalU32(output, guard.elseBlock);
    }
}

void blockSection(OutputList& output, const Bytecode& bytecode) {
    writeU32(output, countOf(bytecode.blocks.size()));
    for (const Block& block : bytecode.blocks) {
        writeU32(output, block.id);
        writeRole(output, block.role);
        // The instruction count precedes the instructions, each of which lays out its own opcode,
        // anchor and operands.
        writeU32(output, countOf(block.instructions.size()));
        for (const Instruction& instruction : block.instructions) writeInstruction(output, instruction);
    }
}

// Roots are written in list order, which is their run order.
void rootSection(OutputList& output, const Bytecode& bytecode) { writeU32s(output, bytecode.roots); }

}  // namespace vesko::bytecode
