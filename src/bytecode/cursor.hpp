// The byte cursor: a forward reader over one byte range of an artifact, whose readers name every
// field they read so that a failure says where decoding stopped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace vesko::bytecode {

// The whole artifact; every cursor over it shares these bytes and never changes them.
using ArtifactBytes = std::span<const std::uint8_t>;

// The absolute payload range [start, end) of one section.
struct Section {
    std::size_t start = 0;
    std::size_t end = 0;
    friend bool operator==(const Section&, const Section&) = default;
};

// Invariant: position <= limit <= raw.size(); the position only moves forward. A cursor is passed
// by reference, so every advance made by a reader is seen by its caller.
struct Cursor {
    ArtifactBytes raw;
    std::size_t position = 0;
    std::size_t limit = 0;
    std::string label;
};

// A cursor over raw[start, end) that names its range `label` in failure texts. Checks nothing:
// callers pass ranges already proven to lie inside the artifact.
Cursor cursor(ArtifactBytes raw, std::size_t start, std::size_t end, std::string label);
// A cursor over sections[index].
Cursor sectionCursor(ArtifactBytes raw, std::span<const Section> sections, std::size_t index, std::string label);

inline std::size_t offset(const Cursor& input) { return input.position; }
inline std::size_t remaining(const Cursor& input) { return input.limit - input.position; }

// How many of `count` rows to reserve room for: never more than the bytes left could hold, so a
// count field alone never drives an allocation.
inline std::size_t rowsThatFit(const Cursor& input, std::uint32_t count, std::size_t smallestRowBytes) {
    return std::min<std::size_t>(count, remaining(input) / smallestRowBytes);
}

// "VKM101 <cursor label>: truncated <field label>" for a read past the limit. The cursor is moved
// to its limit: the bytes before the cut stay consumed, which no caller observes since a failed
// cursor is abandoned.
std::unexpected<std::string> truncatedRead(Cursor& input, std::string_view label);

// Big-endian unsigned readers; a read past the limit fails as truncatedRead says. The two that
// every row reads are inline, with only their failure out of line.
inline Result<std::uint8_t> readU8(Cursor& input, std::string_view label) {
    if (input.position >= input.limit) return truncatedRead(input, label);
    return input.raw[input.position++];
}
Result<std::uint16_t> readU16(Cursor& input, std::string_view label);
inline Result<std::uint32_t> readU32(Cursor& input, std::string_view label) {
    // A cut field fails with its own label whichever byte is missing.
    if (remaining(input) < 4) return truncatedRead(input, label);
    const auto* bytes = input.raw.data() + input.position;
    input.position += 4;
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           std::uint32_t{bytes[3]};
}
// A u32 of at most COUNT_LIMIT; more fails with "VKM102 <cursor label>: <field label> exceeds 100000".
Result<std::uint32_t> readCount(Cursor& input, std::string_view label);
// The next `length` bytes as a view into the artifact; a negative or too long length fails with
// "VKM101 <cursor label>: truncated or overflowing <field label>" and moves nothing.
Result<std::span<const std::uint8_t>> readRaw(Cursor& input, std::int64_t length, std::string_view label);
// Succeeds only when the whole range was read: "VKM105 <cursor label>: trailing bytes" otherwise.
Result<bool> finish(const Cursor& input);

}  // namespace vesko::bytecode
