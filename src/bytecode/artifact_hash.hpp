// The artifact hash, the identity of one bytecode artifact: SHA-256 over a fixed domain text, one
// zero byte and the artifact's bytes, as 64 lowercase hexadecimal characters. Because of the
// domain prefix it is not the plain SHA-256 of the artifact file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vesko::bytecode {

inline constexpr std::string_view BYTECODE_HASH_DOMAIN = "dralix/bytecode-hash/v1";

// Defined for every byte sequence, the empty one included. (Every element is a byte by type, so
// the hash domain can always be built and there is no failure to report.)
std::string bytecodeHash(std::span<const std::uint8_t> raw);

}  // namespace vesko::bytecode
