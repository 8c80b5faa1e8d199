/*
 * Builds the inspect summary of a decoded record: four identity texts taken from the fixed
 * identity table rather than from the artifact, the three digests copied from the record, each
 * table's length, and the instruction count summed over every block.
 */
#include "bytecode/artifact_summary.hpp"

#include "bytecode/constants.hpp"

namespace vesko::bytecode {
namespace {

// Converts any table's size to the signed width that every count field of the summary uses.
template <class Table>
std::int64_t countOf(const Table& table) {
    return static_cast<std::int64_t>(table.size());
}

}  // namespace

BytecodeSummary summarize(const Bytecode& bytecode) {
    std::int64_t instructions = 0;
    // A record with no blocks gives 0 instructions.
    for (const Block& block : bytecode.blocks) instructions += countOf(block.instructions);
    return BytecodeSummary{
        // The identity section's first, second, ninth and tenth fixed texts.
        .schema = std::string(IDENTITY_FIELDS[0].text),
        .profile = std::string(IDENTITY_FIELDS[1].text),
        .producer = std::string(IDENTITY_FIELDS[8].text),
        .verifier = std::string(IDENTITY_FIELDS[9].text),
        .bytecode_sha256 = bytecode.bytecodeSha256,
        .source_sha256 = bytecode.sourceSha256,
        .core_ir_sha256 = bytecode.coreIrSha256,
        .requirements = countOf(bytecode.requirements),
        .strings = countOf(bytecode.strings),
        .constants = countOf(bytecode.constants),
        .anchors = countOf(bytecode.anchors),
        .bindings = countOf(bytecode.bindings),
        .globals = countOf(bytecode.globals),
        .scopes = countOf(bytecode.scopes),
        .functions = countOf(bytecode.functions),
        .guards = countOf(bytecode.guards),
        .blocks = countOf(bytecode.blocks),
        .roots = countOf(bytecode.roots),
        .instructions = instructions,
    };
}

}  // namespace vesko::bytecode
