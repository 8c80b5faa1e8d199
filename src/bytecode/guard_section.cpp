/*
 * Decodes the guard table: each row holds an id equal to its position, a scope index, a condition
 * binding index, a protected block, a counted list of test and body block pairs, and an optional
 * else block. Scope and condition are range-tested here; block indices are stored as read. finish
 * refuses bytes after the last row.
 */
#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/section_decoders.hpp"

namespace vesko::bytecode {

namespace {

// A clause is exactly two u32s, so 8 bytes is both its size and the reservation divisor; a cut
// clause fails with VKM101 under its field label.
Result<std::vector<GuardClause>> decodeClauses(Cursor& input) {
    const std::uint32_t count = VESKO_TRY(readCount(input, "guard clause count"));
    std::vector<GuardClause> clauses;
    clauses.reserve(rowsThatFit(input, count, 8));
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t testBlock = VESKO_TRY(readU32(input, "guard test block"));
        const std::uint32_t bodyBlock = VESKO_TRY(readU32(input, "guard body block"));
        clauses.push_back(GuardClause{testBlock, bodyBlock});
    }
    return clauses;
}

// Each test directly follows the read of its own field, so the first defect in byte order wins.
Result<GuardRow> decodeGuardRow(Cursor& input, std::uint32_t position, std::size_t scopeCount,
                                std::size_t bindingCount) {
    // Ids must run 0, 1, 2 in row order, else VKM115.
    const std::uint32_t id = VESKO_TRY(readU32(input, "guard id"));
    if (id != position) return fail("15", "guard ids must be contiguous");
    const std::uint32_t scope = VESKO_TRY(readU32(input, "guard scope"));
    VESKO_TRY(requireIndex(scope, static_cast<std::int64_t>(scopeCount), "guard scope"));
    const std::uint32_t condition = VESKO_TRY(readU32(input, "guard condition"));
    VESKO_TRY(requireIndex(condition, static_cast<std::int64_t>(bindingCount), "guard condition"));
    const std::uint32_t protectedBlock = VESKO_TRY(readU32(input, "guard protected block"));
    std::vector<GuardClause> clauses = VESKO_TRY(decodeClauses(input));
    const auto elseBlock = VESKO_TRY(readOptionalU32(input, "guard else block"));
    return GuardRow{id, scope, condition, protectedBlock, std::move(clauses), elseBlock};
}

}  // namespace

Result<std::vector<GuardRow>> decodeGuards(ArtifactBytes raw, Section section, std::size_t scopeCount,
                                           std::size_t bindingCount) {
    Cursor input = cursor(raw, section.start, section.end, "guard section");
    const std::uint32_t count = VESKO_TRY(readCount(input, "guard count"));
    std::vector<GuardRow> guards;
    // 21 bytes is the smallest row: id, scope, condition, protected block and clause count (4
    // each) plus an absent else tag (1).
    guards.reserve(rowsThatFit(input, count, 21));
    for (std::uint32_t position = 0; position < count; ++position) {
        guards.push_back(VESKO_TRY(decodeGuardRow(input, position, scopeCount, bindingCount)));
    }
    VESKO_TRY(finish(input));
    return guards;
}

}  // namespace vesko::bytecode
