/*
 * Decodes the identity section (tag 1, read from sections[0]) into an Identity. It first checks
 * each fixed text of IDENTITY_FIELDS in order, then reads the source and Core IR digests and
 * requires both to be lowercase hex64. It then reads the counted requirement list, requires it
 * sorted and unique, and accepts only EXPLICIT_INPUT_REQUIREMENT as a member. The first defect
 * returns a "07" or "09" failure.
 */
#include "bytecode/constants.hpp"
#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/section_decoders.hpp"
#include "bytecode/sequence_checks.hpp"

namespace vesko::bytecode {

Result<Identity> decodeIdentity(ArtifactBytes raw, std::span<const Section> sections) {
    Cursor input = sectionCursor(raw, sections, 0, "identity section");
    for (const IdentityField& field : IDENTITY_FIELDS) VESKO_TRY(expectText(input, field.text, field.label));

    // Both digests are read before either is judged.
    std::string sourceSha256 = VESKO_TRY(readText(input, "source identity"));
    std::string coreIrSha256 = VESKO_TRY(readText(input, "Core IR identity"));
    // A truncated Core IR digest is reported as a read failure even when the source digest is
    // already malformed.
    if (!lowerHex64(sourceSha256) || !lowerHex64(coreIrSha256)) {
        return fail("07", "source and Core IR identities must be lowercase hex64");
    }

    const std::uint32_t count = VESKO_TRY(readCount(input, "requirement count"));
    std::vector<std::string> requirements;
    for (std::uint32_t index = 0; index < count; ++index) {
        requirements.push_back(VESKO_TRY(readElementText(input, "requirement", index)));
    }
    // Order is checked before membership. Two copies of EXPLICIT_INPUT_REQUIREMENT therefore fail
    // as "sorted and unique", not as unknown, and an accepted list holds at most one entry.
    if (!sortedUnique(requirements)) return fail("09", "requirements must be sorted and unique");
    for (const std::string& requirement : requirements) {
        if (requirement != EXPLICIT_INPUT_REQUIREMENT) return fail("09", "unknown capability requirement " + requirement);
    }
    // Runs only after every field has been accepted.
    VESKO_TRY(finish(input));
    return Identity{std::move(sourceSha256), std::move(coreIrSha256), std::move(requirements)};
}

}  // namespace vesko::bytecode
