/*
 * Checks the digest functions against standard vectors. SHA-256 and SHA-512 are checked both as
 * hex of a text and as raw bytes. HMAC-SHA-256 is checked including key lengths around the 64-byte
 * block, and CRC-32 against its check value.
 */
#include "std/hash.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vesko::lib::hash {
namespace {

Bytes hex(std::string_view digits) { return bytes::fromHex(digits).value(); }
Bytes text(std::string_view s) { return bytes::encodeUtf8(s); }
// Bytes made of count copies of byte, used to build keys and messages.
Bytes repeated(std::uint8_t byte, std::size_t count) { return Bytes(count, byte); }

TEST(Sha256, MatchesTheStandardVectorsInBothForms) {
    const struct {
        std::string message;
        std::string_view digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"\xC3\xA9", "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c"},
    };
    for (const auto& c : cases) {
        // Only the first 20 characters are traced, so the million-character message stays out of
        // the output.
        SCOPED_TRACE(c.message.substr(0, 20));
        // sha256Text takes text and returns hex, while sha256 takes bytes and returns raw digest
        // bytes. The test compares the raw form by decoding the hex digest.
        EXPECT_EQ(sha256Text(c.message), c.digest);
        EXPECT_EQ(sha256(text(c.message)), hex(c.digest));
    }
}

TEST(Sha512, MatchesTheStandardVectorsInBothForms) {
    const struct {
        std::string message;
        std::string_view digest;
    } cases[] = {
        {"", "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
             "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
        {"abc", "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018"
         "501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
        {"\xC3\xA9", "9e2ad28633f24451bd4f3c1cb20586a21a44c3aeedbdc01b9cc8fa72917ea7bd"
                     "689c82b8bf1fef89b911cf8cc46fa2c1ccc10087b2094fd4d3350ecd88526a2c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 20));
        // The same two forms for SHA-512, whose digest is 64 bytes, or 128 hex digits.
        EXPECT_EQ(sha512Text(c.message), c.digest);
        EXPECT_EQ(sha512(text(c.message)), hex(c.digest));
    }
}

TEST(HmacSha256, MatchesRfc4231) {
    const struct {
        Bytes key, message;
        std::string_view mac;
    } cases[] = {
        {repeated(0x0b, 20), text("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {text("Jefe"), text("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {repeated(0xaa, 20), repeated(0xdd, 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), repeated(0xcd, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {repeated(0xaa, 131), text("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {repeated(0xaa, 131),
         text("This is a test using a larger than block-size key and a larger than block-size data. The key needs "
              "to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    // The rows cover keys shorter and longer than the 64-byte block, and messages longer than it.
    for (const auto& c : cases) EXPECT_EQ(bytes::toHex(hmacSha256(c.key, c.message)), c.mac);
}

TEST(HmacSha256, KeyLengthRulesAroundTheBlockSize) {
    const Bytes message = text("message");
    // Keys up to the 64-byte block are zero-extended, longer keys are replaced by their digest.
    EXPECT_EQ(hmacSha256(bytes::empty(), message), hmacSha256(repeated(0, 64), message));
    EXPECT_EQ(hmacSha256(text("k"), message), hmacSha256(bytes::concat(text("k"), repeated(0, 63)), message));
    const Bytes longKey = repeated(0x61, 65);
    // A 65-byte key must act as its 32-byte digest zero-extended to the block.
    EXPECT_EQ(hmacSha256(longKey, message), hmacSha256(bytes::concat(sha256(longKey), repeated(0, 32)), message));
    // A key of exactly 64 bytes is used as it is, so hashing it first must give a different MAC.
    EXPECT_NE(hmacSha256(repeated(0x61, 64), message), hmacSha256(sha256(repeated(0x61, 64)), message));
    // Key and message are not interchangeable.
    EXPECT_NE(hmacSha256(text("key"), text("msg")), hmacSha256(text("msg"), text("key")));
    // The MAC is 32 bytes even for an empty key and an empty message.
    EXPECT_EQ(hmacSha256(bytes::empty(), bytes::empty()).size(), 32u);
}

TEST(Crc32, MatchesTheCheckValueAndStaysNonNegative) {
    // The check value is for the nine digit characters. 4294967295 for four ff bytes shows results
    // stay in 0..2^32−1 instead of turning negative.
    EXPECT_EQ(crc32(text("123456789")), 0xCBF43926);
    EXPECT_EQ(crc32(bytes::empty()), 0);
    EXPECT_EQ(crc32(text("The quick brown fox jumps over the lazy dog")), 1095738169);
    EXPECT_EQ(crc32(repeated(0xff, 4)), 4294967295);
}

}  // namespace
}  // namespace vesko::lib::hash
