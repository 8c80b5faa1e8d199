/*
 * Out-of-line parts of the byte cursor: construction, the truncation failure the inline readers
 * share, and the u16, count, raw-run and end-of-range readers. A decoder threads one cursor
 * through its section and calls finish last.
 */
#include "bytecode/cursor.hpp"

#include <utility>

#include "bytecode/constants.hpp"
#include "bytecode/failure.hpp"

namespace vesko::bytecode {

Cursor cursor(ArtifactBytes raw, std::size_t start, std::size_t end, std::string label) {
    return Cursor{raw, start, end, std::move(label)};
}

Cursor sectionCursor(ArtifactBytes raw, std::span<const Section> sections, std::size_t index, std::string label) {
    return cursor(raw, sections[index].start, sections[index].end, std::move(label));
}

// Moving to the limit keeps position <= limit while leaving nothing more to read.
std::unexpected<std::string> truncatedRead(Cursor& input, std::string_view label) {
    input.position = input.limit;
    std::string message = input.label;
    message.append(": truncated ").append(label);
    return fail("01", message);
}

// High byte first: 0x01 then 0x02 give 258.
Result<std::uint16_t> readU16(Cursor& input, std::string_view label) {
    const std::uint16_t high = VESKO_TRY(readU8(input, label));
    const std::uint16_t low = VESKO_TRY(readU8(input, label));
    return static_cast<std::uint16_t>(high << 8 | low);
}

// Checked only after the whole u32 is read: 100000 passes, 100001 fails.
Result<std::uint32_t> readCount(Cursor& input, std::string_view label) {
    const std::uint32_t count = VESKO_TRY(readU32(input, label));
    if (count > COUNT_LIMIT) {
        std::string message = input.label;
        message.append(": ").append(label).append(" exceeds ").append(std::to_string(COUNT_LIMIT));
        return fail("02", message);
    }
    return count;
}

// Checked before moving, so a failure leaves the position as it was; success returns a view into
// raw, not a copy.
Result<std::span<const std::uint8_t>> readRaw(Cursor& input, std::int64_t length, std::string_view label) {
    if (length < 0 || static_cast<std::uint64_t>(length) > remaining(input)) {
        std::string message = input.label;
        message.append(": truncated or overflowing ").append(label);
        return fail("01", message);
    }
    const auto run = input.raw.subspan(input.position, static_cast<std::size_t>(length));
    input.position += run.size();
    return run;
}

Result<bool> finish(const Cursor& input) {
    if (input.position != input.limit) return fail("05", input.label + ": trailing bytes");
    return true;
}

}  // namespace vesko::bytecode
