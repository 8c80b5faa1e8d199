// The decoders of an artifact: the envelope with its section table, then one decoder per section.
// Each builds its own cursor over its section, reads strictly forward and ends with `finish`; the
// first defect ends decoding with one "VKM1.." failure text and no partial table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bytecode/constants.hpp"
#include "bytecode/cursor.hpp"
#include "bytecode/tables.hpp"
#include "result.hpp"

namespace vesko::bytecode {

// The magic, section count and eleven tagged sections; entry i is the payload of tag i + 1.
Result<std::vector<Section>> decodeEnvelope(ArtifactBytes raw);

// Section 1, read from sections[0].
Result<Identity> decodeIdentity(ArtifactBytes raw, std::span<const Section> sections);
// Sections 2 and 3, with `label` "string" or "constant".
Result<std::vector<std::string>> decodeTexts(ArtifactBytes raw, Section section, std::string_view label);
// Section 4.
Result<std::vector<Anchor>> decodeAnchors(ArtifactBytes raw, Section section);
// Section 5; a user label's string index is replaced by its text.
Result<std::vector<Binding>> decodeBindings(ArtifactBytes raw, Section section, std::span<const std::string> strings);
// Section 6; only the number of strings is used.
Result<std::vector<Global>> decodeGlobals(ArtifactBytes raw, Section section, std::span<const std::string> strings);
// One overlay fallback, read from the scope section's cursor.
Result<Access> decodeAccess(Cursor& input);
// Section 7.
Result<std::vector<Scope>> decodeScopes(ArtifactBytes raw, Section section, std::size_t bindingCount,
                                        std::size_t globalCount);
// Section 8.
Result<std::vector<FunctionRow>> decodeFunctions(ArtifactBytes raw, Section section, std::size_t scopeCount,
                                                 std::size_t bindingCount);
// Section 9.
Result<std::vector<GuardRow>> decodeGuards(ArtifactBytes raw, Section section, std::size_t scopeCount,
                                           std::size_t bindingCount);
// A block's role, read from the block section's cursor.
Result<BlockRole> decodeRole(Cursor& input);
// The operands of one instruction whose opcode byte is `opcode`, read after its anchor.
Result<Op> decodeOp(Cursor& input, std::uint32_t opcode);
// Section 10; every instruction anchor must lie below `anchorCount`.
Result<std::vector<Block>> decodeBlocks(ArtifactBytes raw, Section section, std::size_t anchorCount);
// Section 11: block indices in run order.
Result<std::vector<std::uint32_t>> decodeRoots(ArtifactBytes raw, Section section);

}  // namespace vesko::bytecode
