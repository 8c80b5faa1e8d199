// The bytecode module's fixed numbers and texts, shared by the decoders, the verifier and the writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vesko::bytecode {

// Largest accepted count field, largest instruction total over all blocks, and largest value or
// argument count carried by one instruction. One value for all three uses.
inline constexpr std::size_t COUNT_LIMIT = 100000;

// Number of sections of an artifact; their tags run 1..SECTION_COUNT.
inline constexpr std::size_t SECTION_COUNT = 11;

// Largest artifact accepted, in bytes (only a greater length is refused).
inline constexpr std::size_t CANONICAL_BYTE_LIMIT = 33554432;

// Digest of the primitive registry that every artifact's identity section must carry. It is a
// fixed text, never computed from the registry table.
inline constexpr std::string_view REGISTRY_DIGEST =
    "c506479c54ee8f97c2b9f004bfa91cb36be5904142f57151d571f1ea64d4a111";

// Number of rows of the primitive registry; primitive ids lie below it.
inline constexpr std::uint32_t PRIMITIVE_COUNT = 205;

// The ten fixed texts that open the identity section, in order, with the field label each is
// read under.
struct IdentityField {
    std::string_view label;
    std::string_view text;
};
inline constexpr std::array<IdentityField, 10> IDENTITY_FIELDS = {{
    {"bytecode schema", "dralix.bytecode/v1"},
    {"semantic profile", "dralix-profile-1.5"},
    {"Core IR schema", "dralix.core-ir/v1"},
    {"primitive registry schema", "dralix.primitive-registry/v1"},
    {"primitive registry hash", REGISTRY_DIGEST},
    {"instruction set", "dralix.bytecode-instructions/v1"},
    {"source map", "dralix.bytecode-source-map/v1"},
    {"cost model", "dralix.bytecode-cost/v1"},
    {"producer", "dralix-kelp-bytecode/v1"},
    {"verifier", "dralix.bytecode-verifier/v1"},
}};

// The only capability an artifact may require.
inline constexpr std::string_view EXPLICIT_INPUT_REQUIREMENT = "explicit-input";

// The eight bytes that open every artifact: "DRABC", 0x00, format version 0x01, line feed.
inline constexpr std::array<std::uint8_t, 8> MAGIC = {0x44, 0x52, 0x41, 0x42, 0x43, 0x00, 0x01, 0x0A};

}  // namespace vesko::bytecode
