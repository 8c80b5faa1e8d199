/*
 * Decodes the function table: a count, then rows read in field order, each field tested as it
 * arrives. Scope indices are tested against the scope count; fixed, rest and capture indices
 * against the binding count, and captures must strictly ascend. The function block index is stored
 * as read, with no test in this decoder, and finish refuses bytes after the last row.
 */
#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/section_decoders.hpp"

namespace vesko::bytecode {

namespace {

// Stops at the first index outside 0..length, labelled with the shared field label, not the
// element's position.
Result<bool> requireAllIndices(const std::vector<std::uint32_t>& values, std::size_t length, std::string_view label) {
    for (const std::uint32_t value : values) VESKO_TRY(requireIndex(value, static_cast<std::int64_t>(length), label));
    return true;
}

// Element by element: the range first, then the order against the previous capture.
Result<bool> requireAscendingCaptures(const std::vector<std::uint32_t>& captures, std::size_t bindingCount) {
    // Starting at -1 lets capture 0 pass; {2, 5} passes, while {5, 5} and {5, 2} fail with VKM114.
    std::int64_t previous = -1;
    for (const std::uint32_t capture : captures) {
        VESKO_TRY(requireIndex(capture, static_cast<std::int64_t>(bindingCount), "capture"));
        if (capture <= previous) return fail("14", "captures must be sorted and unique");
        previous = capture;
    }
    return true;
}

// position is the row's index, so ids must run 0, 1, 2 in row order.
Result<FunctionRow> decodeFunctionRow(Cursor& input, std::uint32_t position, std::size_t scopeCount,
                                      std::size_t bindingCount) {
    const std::uint32_t id = VESKO_TRY(readU32(input, "function id"));
    if (id != position) return fail("14", "function ids must be contiguous");
    const std::uint32_t scope = VESKO_TRY(readU32(input, "function scope"));
    VESKO_TRY(requireIndex(scope, static_cast<std::int64_t>(scopeCount), "function scope"));
    std::vector<std::uint32_t> fixed = VESKO_TRY(readU32s(input, "fixed argument"));
    VESKO_TRY(requireAllIndices(fixed, bindingCount, "fixed argument"));
    const auto rest = VESKO_TRY(readOptionalU32(input, "rest argument"));
    if (rest) VESKO_TRY(requireIndex(*rest, static_cast<std::int64_t>(bindingCount), "rest argument"));
    std::vector<std::uint32_t> captures = VESKO_TRY(readU32s(input, "capture"));
    VESKO_TRY(requireAscendingCaptures(captures, bindingCount));
    const std::uint32_t block = VESKO_TRY(readU32(input, "function block"));
    return FunctionRow{id, scope, std::move(fixed), rest, std::move(captures), block};
}

}  // namespace

Result<std::vector<FunctionRow>> decodeFunctions(ArtifactBytes raw, Section section, std::size_t scopeCount,
                                                 std::size_t bindingCount) {
    Cursor input = cursor(raw, section.start, section.end, "function section");
    const std::uint32_t count = VESKO_TRY(readCount(input, "function count"));
    std::vector<FunctionRow> functions;
    // 21 bytes is the smallest row: id, scope and block (4 each), two empty counts (4 each) and an
    // absent rest tag (1).
    functions.reserve(rowsThatFit(input, count, 21));
    for (std::uint32_t position = 0; position < count; ++position) {
        functions.push_back(VESKO_TRY(decodeFunctionRow(input, position, scopeCount, bindingCount)));
    }
    VESKO_TRY(finish(input));
    return functions;
}

}  // namespace vesko::bytecode
