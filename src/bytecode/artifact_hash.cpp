#include "bytecode/artifact_hash.hpp"

#include <algorithm>

#include "std/bytes.hpp"
#include "std/hash.hpp"

namespace vesko::bytecode {

std::string bytecodeHash(std::span<const std::uint8_t> raw) {
    // The domain text, one zero byte (left by the zero fill), then the artifact bytes unchanged.
    lib::Bytes message(BYTECODE_HASH_DOMAIN.size() + 1 + raw.size(), 0);
    const auto afterDomain = std::copy(BYTECODE_HASH_DOMAIN.begin(), BYTECODE_HASH_DOMAIN.end(), message.begin());
    std::copy(raw.begin(), raw.end(), afterDomain + 1);
    return lib::bytes::toHex(lib::hash::sha256(message));
}

}  // namespace vesko::bytecode
