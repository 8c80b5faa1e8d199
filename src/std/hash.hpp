// Message digests (module std.hash): SHA-256 and SHA-512 (FIPS 180-4) of bytes and of texts,
// HMAC-SHA-256 (RFC 2104) and CRC-32 (ISO-HDLC, as zlib), on OpenSSL's libcrypto and zlib.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "std/bytes.hpp"

namespace vesko::lib::hash {

// The 32-byte SHA-256 digest.
Bytes sha256(const Bytes& data);

// The SHA-256 digest of the text's UTF-8 bytes as 64 lowercase hexadecimal characters.
std::string sha256Text(std::string_view text);

// The 64-byte SHA-512 digest.
Bytes sha512(const Bytes& data);

// The SHA-512 digest of the text's UTF-8 bytes as 128 lowercase hexadecimal characters.
std::string sha512Text(std::string_view text);

// The 32-byte HMAC of `message` under `key` with SHA-256; keys over 64 bytes are hashed first.
Bytes hmacSha256(const Bytes& key, const Bytes& message);

// The CRC-32 of `data`, 0 to 4294967295.
std::int64_t crc32(const Bytes& data);

}  // namespace vesko::lib::hash
