/*
 * Decodes the anchor section into a list of one-based (line, column) positions, each row two
 * 32-bit fields. It rejects a zero in either field and any row that does not come strictly after
 * the one before, so the list is sorted with no duplicates.
 */
#include "bytecode/failure.hpp"
#include "bytecode/section_decoders.hpp"

namespace vesko::bytecode {

namespace {

// Strict order on line, then column: (3, 5) followed by (3, 6) or (4, 1) passes, while a repeated
// (3, 5) fails.
bool ascends(const Anchor& before, const Anchor& after) {
    return before.line < after.line || (before.line == after.line && before.column < after.column);
}

}  // namespace

Result<std::vector<Anchor>> decodeAnchors(ArtifactBytes raw, Section section) {
    Cursor input = cursor(raw, section.start, section.end, "anchor section");
    const std::uint32_t count = VESKO_TRY(readCount(input, "anchor count"));
    std::vector<Anchor> anchors;
    anchors.reserve(rowsThatFit(input, count, 8));
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t line = VESKO_TRY(readU32(input, "anchor line"));
        const std::uint32_t column = VESKO_TRY(readU32(input, "anchor column"));
        if (line == 0 || column == 0) return fail("10", "anchors must be positive and one-based");
        const Anchor anchor{line, column};
        if (!anchors.empty() && !ascends(anchors.back(), anchor)) return fail("10", "anchors must be sorted and unique");
        anchors.push_back(anchor);
    }
    VESKO_TRY(finish(input));
    return anchors;
}

}  // namespace vesko::bytecode
