/*
 * Decodes the scope section into Scope rows. Rows are checked against bindingCount and
 * globalCount, which earlier sections supply. Each scope carries an id equal to its position, a
 * strictly ascending list of binding indices, and a list of overlays. An overlay is a strictly
 * ascending binding plus a lexical or global fallback whose index must lie in the table its kind
 * names. Every defect found here fails with code "13", apart from those reported by the cursor and
 * index helpers.
 */
#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/section_decoders.hpp"

namespace vesko::bytecode {

Result<Access> decodeAccess(Cursor& input) {
    // Tag 0 is lexical and tag 1 is global, the same values writeAccess emits as the Access
    // variant index.
    const std::uint8_t tag = VESKO_TRY(readU8(input, "access tag"));
    if (tag == 0) return LexicalAccess{VESKO_TRY(readU32(input, "lexical fallback"))};
    if (tag == 1) return GlobalAccess{VESKO_TRY(readU32(input, "global fallback"))};
    return fail("13", "unknown access tag");
}

namespace {

// Every element in range (tested first) and above the one before it.
Result<bool> requireAscendingBindings(const std::vector<std::uint32_t>& bindings, std::size_t bindingCount) {
    // Starts at -1 in a signed 64-bit type, so a first binding of 0 passes and each u32 compares
    // by value without wrapping.
    std::int64_t previous = -1;
    for (const std::uint32_t binding : bindings) {
        // The range check comes before the order check. With bindingCount 2, the list [2, 2] fails
        // on range at its first element, not as a duplicate.
        VESKO_TRY(requireIndex(binding, static_cast<std::int64_t>(bindingCount), "scope binding"));
        if (binding <= previous) return fail("13", "scope bindings must be sorted and unique");
        previous = binding;
    }
    return true;
}

Result<bool> requireFallbackInRange(const Access& fallback, std::size_t bindingCount, std::size_t globalCount) {
    if (const auto* lexical = std::get_if<LexicalAccess>(&fallback)) {
        VESKO_TRY(requireIndex(lexical->index, static_cast<std::int64_t>(bindingCount), "lexical fallback"));
    } else {
        // decodeAccess produces only the lexical and global kinds, so the non-lexical case is
        // always GlobalAccess.
        const auto& global = std::get<GlobalAccess>(fallback);
        VESKO_TRY(requireIndex(global.index, static_cast<std::int64_t>(globalCount), "global fallback"));
    }
    return true;
}

Result<std::vector<Overlay>> decodeOverlays(Cursor& input, std::size_t bindingCount, std::size_t globalCount) {
    const std::uint32_t count = VESKO_TRY(readCount(input, "scope overlay count"));
    std::vector<Overlay> overlays;
    // 9 is the byte size of one overlay row: a u32 binding, a u8 tag and a u32 index.
    overlays.reserve(rowsThatFit(input, count, 9));
    std::int64_t previous = -1;
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t binding = VESKO_TRY(readU32(input, "overlay binding"));
        VESKO_TRY(requireIndex(binding, static_cast<std::int64_t>(bindingCount), "overlay binding"));
        // Overlays must be strictly ascending by binding, for example 0, 3, 7. A repeat or a step
        // back fails.
        if (binding <= previous) return fail("13", "scope overlays must be sorted and unique");
        previous = binding;
        Access fallback = VESKO_TRY(decodeAccess(input));
        // Each fallback is range-checked as soon as it is read, before the next overlay.
        VESKO_TRY(requireFallbackInRange(fallback, bindingCount, globalCount));
        overlays.push_back(Overlay{binding, fallback});
    }
    return overlays;
}

}  // namespace

Result<std::vector<Scope>> decodeScopes(ArtifactBytes raw, Section section, std::size_t bindingCount,
                                        std::size_t globalCount) {
    Cursor input = cursor(raw, section.start, section.end, "scope section");
    const std::uint32_t count = VESKO_TRY(readCount(input, "scope count"));
    std::vector<Scope> scopes;
    // 12 is the smallest scope row: a u32 id, an empty binding list's u32 count and a zero overlay
    // count.
    scopes.reserve(rowsThatFit(input, count, 12));
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t id = VESKO_TRY(readU32(input, "scope id"));
        // Ids must run 0, 1, 2, … in row order, so a scope's id is also its index.
        if (id != index) return fail("13", "scope ids must be contiguous");
        // The whole list is read before any element is judged.
        std::vector<std::uint32_t> bindings = VESKO_TRY(readU32s(input, "scope binding"));
        VESKO_TRY(requireAscendingBindings(bindings, bindingCount));
        std::vector<Overlay> overlays = VESKO_TRY(decodeOverlays(input, bindingCount, globalCount));
        scopes.push_back(Scope{id, std::move(bindings), std::move(overlays)});
    }
    VESKO_TRY(finish(input));
    return scopes;
}

}  // namespace vesko::bytecode
