/*
 * Decodes the binding section against the string table decoded before it: a count, then rows of id
 * and label. Each id must equal its position, and a user label's string index must lie inside the
 * string table. The label holds the string's text, resolved while decoding, rather than the index.
 */
#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/section_decoders.hpp"

namespace vesko::bytecode {

namespace {

Result<BindingLabel> decodeBindingLabel(Cursor& input, std::span<const std::string> strings) {
    const std::uint8_t tag = VESKO_TRY(readU8(input, "binding label tag"));
    if (tag == 0) {
        const std::uint32_t index = VESKO_TRY(readU32(input, "binding label string"));
        VESKO_TRY(requireIndex(index, static_cast<std::int64_t>(strings.size()), "binding label string"));
        return UserLabel{strings[index]};
    }
    if (tag == 1) return TempLabel{VESKO_TRY(readU32(input, "temporary binding label"))};
    return fail("11", "unknown binding label tag");
}

}  // namespace

Result<std::vector<Binding>> decodeBindings(ArtifactBytes raw, Section section, std::span<const std::string> strings) {
    Cursor input = cursor(raw, section.start, section.end, "binding section");
    const std::uint32_t count = VESKO_TRY(readCount(input, "binding count"));
    std::vector<Binding> bindings;
    // Both label kinds take five bytes, so every row is 9 bytes: a 4-byte id, the tag byte and one
    // 4-byte field.
    bindings.reserve(rowsThatFit(input, count, 9));
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t id = VESKO_TRY(readU32(input, "binding id"));
        if (id != index) return fail("11", "binding ids must be contiguous");
        bindings.push_back(Binding{id, VESKO_TRY(decodeBindingLabel(input, strings))});
    }
    VESKO_TRY(finish(input));
    return bindings;
}

}  // namespace vesko::bytecode
