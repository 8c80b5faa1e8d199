#include "bytecode/constants.hpp"
#include "bytecode/failure.hpp"
#include "bytecode/section_decoders.hpp"

namespace vesko::bytecode {

Result<std::vector<Section>> decodeEnvelope(ArtifactBytes raw) {
    Cursor input = cursor(raw, 0, raw.size(), "bytecode envelope");
    // Each magic byte is compared as soon as it is read, so a short artifact whose first bytes
    // already differ reports the mismatch rather than the truncation.
    for (std::size_t index = 0; index < MAGIC.size(); ++index) {
        const std::uint8_t byte = VESKO_TRY(readU8(input, "magic[" + std::to_string(index) + "]"));
        if (byte != MAGIC[index]) return fail("07", "bytecode magic or format version mismatch");
    }
    const std::uint16_t sectionCount = VESKO_TRY(readU16(input, "section count"));
    if (sectionCount != SECTION_COUNT) return fail("08", "bytecode section count mismatch");

    std::vector<Section> sections;
    sections.reserve(SECTION_COUNT);
    for (std::size_t tag = 1; tag <= SECTION_COUNT; ++tag) {
        const std::uint8_t readTag = VESKO_TRY(readU8(input, "section tag"));
        if (readTag != tag) return fail("08", "bytecode sections are missing, duplicated, or out of order");
        const std::uint32_t length = VESKO_TRY(readU32(input, "section byte length"));
        if (length > remaining(input)) return fail("01", "truncated section payload");
        const std::size_t start = offset(input);
        VESKO_TRY(readRaw(input, length, "section payload"));
        sections.push_back(Section{start, start + length});
    }
    VESKO_TRY(finish(input));
    return sections;
}

}  // namespace vesko::bytecode
