// Builds artifact bytes for bytecode tests: big-endian fields, texts, lists, whole sections and
// whole envelopes, so each test states only the bytes it is about.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytecode/constants.hpp"
#include "bytecode/cursor.hpp"

namespace vesko::bytecode::testing {

class ByteBuilder {
public:
    ByteBuilder() = default;
    ByteBuilder(std::initializer_list<std::uint8_t> bytes) : bytes_(bytes) {}

    ByteBuilder& u8(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    ByteBuilder& u16(std::uint16_t value) { return u8(value >> 8).u8(value & 0xFF); }
    ByteBuilder& u32(std::uint32_t value) { return u8(value >> 24).u8(value >> 16 & 0xFF).u8(value >> 8 & 0xFF).u8(value & 0xFF); }
    ByteBuilder& raw(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ByteBuilder& raw(std::initializer_list<std::uint8_t> bytes) { return raw(std::span(bytes.begin(), bytes.size())); }
    ByteBuilder& raw(const ByteBuilder& other) { return raw(other.bytes()); }
    // u32 byte length, then the bytes of `text` as they are.
    ByteBuilder& text(std::string_view text) {
        u32(static_cast<std::uint32_t>(text.size()));
        for (const char c : text) u8(static_cast<std::uint8_t>(c));
        return *this;
    }
    ByteBuilder& texts(std::initializer_list<std::string_view> values) {
        u32(static_cast<std::uint32_t>(values.size()));
        for (const auto value : values) text(value);
        return *this;
    }
    ByteBuilder& optionalU32(std::optional<std::uint32_t> value) {
        if (!value) return u8(0);
        return u8(1).u32(*value);
    }
    ByteBuilder& u32s(std::initializer_list<std::uint32_t> values) {
        u32(static_cast<std::uint32_t>(values.size()));
        for (const auto value : values) u32(value);
        return *this;
    }
    // Drops the last `count` bytes, to cut a field short.
    ByteBuilder& cut(std::size_t count) {
        bytes_.resize(bytes_.size() - count);
        return *this;
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

// One section payload placed inside other artifact bytes, as a decoder meets it: junk before the
// payload and a run of 0xFF after it, so a read that crossed the section's end would succeed
// where it must fail.
struct PlacedSection {
    std::vector<std::uint8_t> raw;
    Section section;
};

inline PlacedSection placed(const ByteBuilder& payload) {
    constexpr std::size_t before = 3;
    constexpr std::size_t after = 16;
    PlacedSection result{std::vector<std::uint8_t>(before + payload.size() + after, 0xFF),
                         Section{before, before + payload.size()}};
    std::fill_n(result.raw.begin(), before, 0xAB);
    std::ranges::copy(payload.bytes(), result.raw.begin() + before);
    return result;
}

// A whole artifact: magic, section count 11, then each payload behind its tag and byte length.
inline ByteBuilder envelope(const std::array<ByteBuilder, SECTION_COUNT>& payloads) {
    ByteBuilder artifact;
    artifact.raw(MAGIC).u16(SECTION_COUNT);
    for (std::size_t index = 0; index < SECTION_COUNT; ++index) {
        artifact.u8(static_cast<std::uint8_t>(index + 1)).u32(static_cast<std::uint32_t>(payloads[index].size()));
        artifact.raw(payloads[index]);
    }
    return artifact;
}

inline std::string sampleDigest(char digit) { return std::string(64, digit); }

// A valid identity payload: the ten fixed texts, the two digests and the requirements.
inline ByteBuilder identityPayload(std::string_view sourceSha256, std::string_view coreIrSha256,
                                   std::initializer_list<std::string_view> requirements) {
    ByteBuilder payload;
    for (const IdentityField& field : IDENTITY_FIELDS) payload.text(field.text);
    payload.text(sourceSha256).text(coreIrSha256).texts(requirements);
    return payload;
}

}  // namespace vesko::bytecode::testing
