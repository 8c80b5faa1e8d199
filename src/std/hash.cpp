/*
 * Computes digests through libcrypto's one-shot calls and CRC-32 through zlib. Every SHA call goes
 * through digest, which sizes the output from the algorithm and checks both the return code and
 * the written length. The text variants hash the text's bytes in place and turn the digest into
 * hexadecimal with toHex. A libcrypto failure is a fault rather than a failure text.
 */
#include "std/hash.hpp"

#include <openssl/evp.h>
#include <zlib.h>

namespace vesko::lib::hash {
namespace {

// libcrypto fails only when it is broken or out of memory; the digests themselves never fail.
void requireLibcrypto(bool succeeded, std::string_view operation) {
    if (!succeeded) raiseFault("libcrypto failed to compute " + std::string(operation));
}

Bytes digest(const EVP_MD* algorithm, std::string_view operation, const unsigned char* data, std::size_t size) {
    // EVP_MD_get_size gives 32 for SHA-256 and 64 for SHA-512; the written length must equal it
    // for the call to count as a success.
    Bytes out(static_cast<std::size_t>(EVP_MD_get_size(algorithm)));
    unsigned int written = 0;
    requireLibcrypto(EVP_Digest(data, size, out.data(), &written, algorithm, nullptr) == 1 && written == out.size(),
                     operation);
    return out;
}

const unsigned char* textBytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

Bytes sha256(const Bytes& data) { return digest(EVP_sha256(), "SHA-256", data.data(), data.size()); }

std::string sha256Text(std::string_view text) {
    return bytes::toHex(digest(EVP_sha256(), "SHA-256", textBytes(text), text.size()));
}

Bytes sha512(const Bytes& data) { return digest(EVP_sha512(), "SHA-512", data.data(), data.size()); }

std::string sha512Text(std::string_view text) {
    return bytes::toHex(digest(EVP_sha512(), "SHA-512", textBytes(text), text.size()));
}

Bytes hmacSha256(const Bytes& key, const Bytes& message) {
    // libcrypto wants a key pointer even for the empty key.
    static constexpr unsigned char noKey = 0;
    // The HMAC output is the SHA-256 size, 32 bytes, and the written count reported by EVP_Q_mac
    // must match it.
    Bytes out(32);
    std::size_t written = 0;
    const unsigned char* result =
        EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.empty() ? &noKey : key.data(), key.size(),
                  message.data(), message.size(), out.data(), out.size(), &written);
    requireLibcrypto(result != nullptr && written == out.size(), "HMAC-SHA-256");
    return out;
}

std::int64_t crc32(const Bytes& data) {
    // crc32_z(0, nullptr, 0) yields zlib's initial CRC value; the result is an unsigned 32-bit
    // number, so it fits in int64 without becoming negative.
    return static_cast<std::int64_t>(::crc32_z(::crc32_z(0, nullptr, 0), data.data(), data.size()));
}

}  // namespace vesko::lib::hash
