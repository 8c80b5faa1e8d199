// Appenders of the canonical artifact encoding: every byte the canonical writer produces goes
// through one of these. Each mirrors a field reader of the byte cursor exactly, so what one
// appends its reading counterpart consumes without a byte left over.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesko::bytecode {

// Bytes in artifact order. The writers only append; they never read, replace or remove.
using OutputList = std::vector<std::uint8_t>;

// No appender checks a range or fails: every value comes from a decoded record whose fields were
// read as u32 (or are the format's own tags and counts), and an artifact of at most 2^25 bytes
// has every length within a u32.

inline void writeU8(OutputList& output, std::uint8_t value) { output.push_back(value); }

inline void writeU16(OutputList& output, std::uint16_t value) {
    output.push_back(static_cast<std::uint8_t>(value >> 8));
    output.push_back(static_cast<std::uint8_t>(value));
}

inline void writeU32(OutputList& output, std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    output.insert(output.end(), bytes, bytes + 4);
}

inline void writeRaw(OutputList& output, std::span<const std::uint8_t> value) {
    output.insert(output.end(), value.begin(), value.end());
}

// Texts are held as their UTF-8 bytes, so the length written is the byte count.
inline void writeText(OutputList& output, std::string_view value) {
    writeU32(output, static_cast<std::uint32_t>(value.size()));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(value.data());
    writeRaw(output, std::span(bytes, value.size()));
}

inline void writeTexts(OutputList& output, std::span<const std::string> values) {
    writeU32(output, static_cast<std::uint32_t>(values.size()));
    for (const std::string& value : values) writeText(output, value);
}

inline void writeOptionalU32(OutputList& output, const std::optional<std::uint32_t>& value) {
    if (!value) {
        writeU8(output, 0);
        return;
    }
    writeU8(output, 1);
    writeU32(output, *value);
}

inline void writeU32s(OutputList& output, std::span<const std::uint32_t> values) {
    writeU32(output, static_cast<std::uint32_t>(values.size()));
    for (std::uint32_t value : values) writeU32(output, value);
}

}  // namespace vesko::bytecode
