// The artifact hash: SHA-256 over the domain text, a zero byte and the artifact, in lowercase hex.
#include "bytecode/artifact_hash.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vesko::bytecode {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ArtifactHash, HashesDomainZeroByteAndArtifact) {
    // Expected digests computed independently: printf 'dralix/bytecode-hash/v1\0<artifact>' | sha256sum
    EXPECT_EQ(bytecodeHash({}), "5d28e253e28fc1a09e732e962997fb31b6683f69d3eaf2284a57758a452a78a8");
    EXPECT_EQ(bytecodeHash(bytesOf("abc")), "28e9943982b7a4fe77bbfdc86d41315ee741b5f588141109a66172759c300954");
}

TEST(ArtifactHash, DiffersFromThePlainAndTheUnseparatedDigest) {
    const std::string digest = bytecodeHash(bytesOf("abc"));
    EXPECT_NE(digest, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");  // sha256("abc")
    EXPECT_NE(digest, "450d9e9d48b91c483eaf8d84e3626e3136a86dd117ceba7bbc5301e41ba53e50");  // without the zero
}

TEST(ArtifactHash, AnyChangedAddedOrMissingByteChangesTheDigest) {
    const std::vector<std::uint8_t> base = {1, 2, 3, 4};
    const std::string digest = bytecodeHash(base);
    EXPECT_EQ(bytecodeHash(base), digest);
    EXPECT_NE(bytecodeHash(std::vector<std::uint8_t>{1, 2, 3, 5}), digest);
    EXPECT_NE(bytecodeHash(std::vector<std::uint8_t>{1, 2, 3, 4, 0}), digest);
    EXPECT_NE(bytecodeHash(std::vector<std::uint8_t>{1, 2, 3}), digest);
}

}  // namespace
}  // namespace vesko::bytecode
