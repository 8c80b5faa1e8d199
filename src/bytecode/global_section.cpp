/*
 * Decodes the global table: each row holds an id equal to its position, a string-table name index,
 * and an optional initial primitive id below PRIMITIVE_COUNT; names must strictly ascend, so no
 * two globals share a name.
 */
#include "bytecode/constants.hpp"
#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/section_decoders.hpp"

namespace vesko::bytecode {

Result<std::vector<Global>> decodeGlobals(ArtifactBytes raw, Section section, std::span<const std::string> strings) {
    Cursor input = cursor(raw, section.start, section.end, "global section");
    const std::uint32_t count = VESKO_TRY(readCount(input, "global count"));
    std::vector<Global> globals;
    // The smallest row is 9 bytes: id and name (4 each) and an absent primitive tag (1).
    globals.reserve(rowsThatFit(input, count, 9));
    // -1 lets name index 0 pass; indices 3 then 3 fail, as do 4 then 2.
    std::int64_t previousName = -1;
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t id = VESKO_TRY(readU32(input, "global id"));
        if (id != index) return fail("12", "global ids must be contiguous");
        const std::uint32_t name = VESKO_TRY(readU32(input, "global name"));
        VESKO_TRY(requireIndex(name, static_cast<std::int64_t>(strings.size()), "global name"));
        // Names compare as string indices: the string table is sorted, so this orders the texts.
        if (name <= previousName) return fail("12", "global names must stay sorted");
        previousName = name;
        const auto initialPrimitive = VESKO_TRY(readOptionalU32(input, "initial primitive"));
        if (initialPrimitive && *initialPrimitive >= PRIMITIVE_COUNT) {
            return fail("12", "initial primitive outside the 205-row registry");
        }
        globals.push_back(Global{id, name, initialPrimitive});
    }
    VESKO_TRY(finish(input));
    return globals;
}

}  // namespace vesko::bytecode
