// Feeds artifacts to the whole reading pipeline. The first byte picks the form of the input: the
// remaining bytes as an artifact of their own, or a list of edits (set, insert or erase one byte)
// applied to one of the fixture programs, so that the search starts from valid artifacts and
// reaches the verifiers and the re-encoding check, not only the envelope. No input may crash or
// hang; every accepted artifact must re-encode to itself and carry its own hash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bytecode/artifact_hash.hpp"
#include "bytecode/artifact_summary.hpp"
#include "bytecode/canonical_writer.hpp"
#include "bytecode/module_setup.hpp"
#include "bytecode/reading_pipeline.hpp"
#include "support/fixture_programs.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::vector<Bytes>& fixtures() {
    static const std::vector<Bytes> all = {
        vesko::test::ArtifactBuilder().bytes(),
        vesko::test::sampleProgram().bytes(),
        vesko::test::everyTableProgram().bytes(),
    };
    return all;
}

// Edits of four bytes each: kind, position (two bytes, taken modulo the length), value.
Bytes editedFixture(const Bytes& fixture, std::span<const std::uint8_t> edits) {
    Bytes artifact = fixture;
    for (std::size_t at = 0; at + 4 <= edits.size(); at += 4) {
        const std::size_t length = artifact.size() + 1;
        const std::size_t position = ((std::size_t{edits[at + 1]} << 8) | edits[at + 2]) % length;
        const std::uint8_t value = edits[at + 3];
        switch (edits[at] % 3) {
            case 0:
                if (position < artifact.size()) artifact[position] = value;
                break;
            case 1:
                artifact.insert(artifact.begin() + static_cast<std::ptrdiff_t>(position), value);
                break;
            default:
                if (position < artifact.size()) artifact.erase(artifact.begin() + static_cast<std::ptrdiff_t>(position));
                break;
        }
    }
    return artifact;
}

void requireThat(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vesko::bytecode::initializeBytecodeModule();
    (void)fixtures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::size_t form = data[0] % (fixtures().size() + 1);
    const Bytes artifact = form == 0 ? Bytes(rest.begin(), rest.end()) : editedFixture(fixtures()[form - 1], rest);

    auto read = vesko::bytecode::readAndVerifyBytecode(artifact);
    if (!read) {
        requireThat(read.error().starts_with("VKM1"));
        return 0;
    }
    requireThat(vesko::bytecode::canonicalBytecode(*read) == artifact);
    requireThat(read->canonicalBytes == artifact);
    requireThat(read->bytecodeSha256 == vesko::bytecode::bytecodeHash(artifact));
    (void)vesko::bytecode::summarize(*read);
    return 0;
}
