#include <algorithm>

#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/section_decoders.hpp"
#include "bytecode/sequence_checks.hpp"

namespace vesko::bytecode {

Result<std::vector<std::string>> decodeTexts(ArtifactBytes raw, Section section, std::string_view label) {
    const std::string name(label);
    Cursor input = cursor(raw, section.start, section.end, name + " section");
    const std::uint32_t count = VESKO_TRY(readCount(input, name + " count"));
    std::vector<std::string> texts;
    // Each text takes at least its four length bytes; reserve no more than the bytes present hold.
    texts.reserve(rowsThatFit(input, count, 4));
    for (std::uint32_t index = 0; index < count; ++index) texts.push_back(VESKO_TRY(readElementText(input, name, index)));
    VESKO_TRY(finish(input));
    // The order is judged only once the whole section has been read to its end.
    if (!sortedUnique(texts)) return fail("09", name + " values must be sorted and unique");
    return texts;
}

Result<std::vector<std::uint32_t>> decodeRoots(ArtifactBytes raw, Section section) {
    Cursor input = cursor(raw, section.start, section.end, "root section");
    std::vector<std::uint32_t> roots = VESKO_TRY(readU32s(input, "root"));
    VESKO_TRY(finish(input));
    return roots;
}

}  // namespace vesko::bytecode
