#include "bytecode/reading_pipeline.hpp"

#include <algorithm>

#include "bytecode/artifact_hash.hpp"
#include "bytecode/canonical_writer.hpp"
#include "bytecode/constants.hpp"
#include "bytecode/failure.hpp"
#include "bytecode/module_setup.hpp"
#include "bytecode/section_decoders.hpp"
#include "bytecode/verification.hpp"

namespace vesko::bytecode {
namespace {

// Every constant must read as canonical datum text; the values are dropped, the table keeps texts.
Result<bool> requireCanonicalConstants(std::span<const std::string> constants) {
    const auto& parse = bytecodeImports().parseCanonicalDatum;
    for (const std::string& text : constants) VESKO_TRY(parse(text));
    return true;
}

// Decodes every section in tag order. The decoders read `raw` in place: the integer list of the
// format is the input's own bytes, so no converted copy of the artifact is made.
Result<Bytecode> decodeArtifact(ArtifactBytes raw) {
    const std::vector<Section> sections = VESKO_TRY(decodeEnvelope(raw));
    Identity identity = VESKO_TRY(decodeIdentity(raw, sections));
    Bytecode bytecode;
    bytecode.sourceSha256 = std::move(identity.sourceSha256);
    bytecode.coreIrSha256 = std::move(identity.coreIrSha256);
    bytecode.requirements = std::move(identity.requirements);
    bytecode.strings = VESKO_TRY(decodeTexts(raw, sections[1], "string"));
    bytecode.constants = VESKO_TRY(decodeTexts(raw, sections[2], "constant"));
    // Runs before any later section is decoded, so a bad constant wins over a bad later section.
    VESKO_TRY(requireCanonicalConstants(bytecode.constants));
    bytecode.anchors = VESKO_TRY(decodeAnchors(raw, sections[3]));
    bytecode.bindings = VESKO_TRY(decodeBindings(raw, sections[4], bytecode.strings));
    bytecode.globals = VESKO_TRY(decodeGlobals(raw, sections[5], bytecode.strings));
    bytecode.scopes = VESKO_TRY(decodeScopes(raw, sections[6], bytecode.bindings.size(), bytecode.globals.size()));
    bytecode.functions =
        VESKO_TRY(decodeFunctions(raw, sections[7], bytecode.scopes.size(), bytecode.bindings.size()));
    bytecode.guards = VESKO_TRY(decodeGuards(raw, sections[8], bytecode.scopes.size(), bytecode.bindings.size()));
    bytecode.blocks = VESKO_TRY(decodeBlocks(raw, sections[9], bytecode.anchors.size()));
    bytecode.roots = VESKO_TRY(decodeRoots(raw, sections[10]));
    return bytecode;
}

}  // namespace

Result<Bytecode> readAndVerifyBytecode(std::span<const std::uint8_t> bytesValue) {
    if (bytesValue.size() > CANONICAL_BYTE_LIMIT) return fail("02", "canonical bytecode byte limit exceeded");
    Bytecode bytecode = VESKO_TRY(decodeArtifact(bytesValue));
    bytecode.bytecodeSha256 = bytecodeHash(bytesValue);
    VESKO_TRY(verifyReferences(bytecode));
    VESKO_TRY(verifyOperands(bytecode));
    VESKO_TRY(verifyStructure(bytecode));
    OutputList reencoded = canonicalBytecode(bytecode, bytesValue.size());
    // Same lengths and the same byte at every position (a plain byte comparison).
    if (!std::ranges::equal(bytesValue, reencoded)) return fail("20", "decoded artifact does not re-encode byte-for-byte");
    // The re-encoding equals the input byte for byte, so it is kept as the artifact's bytes in
    // place of a second copy of the input; nothing before this point reads them.
    bytecode.canonicalBytes = std::move(reencoded);
    return bytecode;
}

}  // namespace vesko::bytecode
