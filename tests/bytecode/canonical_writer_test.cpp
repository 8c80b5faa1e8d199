// The whole-artifact layout: magic, section count, then each section's tag, exact payload length
// and payload, nothing after the roots.
#include "bytecode/canonical_writer.hpp"

#include <gtest/gtest.h>

#include "bytecode/section_writers.hpp"
#include "support/fixture_programs.hpp"

namespace vesko::bytecode {
namespace {

// Reads four bytes starting at `at` as one big-endian unsigned 32-bit value. The caller must keep
// `at + 3` inside the list, which the loop below does with ASSERT_LE before each call.
std::uint32_t u32At(const OutputList& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

TEST(CanonicalWriter, FramesTheElevenPayloadsInTagOrder) {
    const Bytecode record = test::everyTableProgram().record();
    const OutputList artifact = canonicalBytecode(record);
    // The ten header bytes end with the big-endian section count 11 (0x00, 0x0B), and byte 10 is
    // the first section's tag, 1.
    EXPECT_EQ(OutputList(artifact.begin(), artifact.begin() + 11),
              (OutputList{0x44, 0x52, 0x41, 0x42, 0x43, 0x00, 0x01, 0x0A, 0x00, 0x0B, 0x01}));

    using Writer = void (*)(OutputList&, const Bytecode&);
    // Index `tag - 1` selects the payload writer for each tag. Tags 2 and 3 both use
    // stringSection, applied to the record's strings and constants respectively, so their order
    // here fixes which table each tag frames.
    const Writer writers[] = {
        identitySection,
        [](OutputList& o, const Bytecode& b) { stringSection(o, b.strings); },
        [](OutputList& o, const Bytecode& b) { stringSection(o, b.constants); },
        anchorSection, bindingSection, globalSection, scopeSection, functionSection, guardSection, blockSection,
        rootSection,
    };
    // The first section frame starts right after the ten-byte header.
    std::size_t at = 10;
    for (std::uint8_t tag = 1; tag <= 11; ++tag) {
        OutputList payload;
        writers[tag - 1](payload, record);
        // A frame is one tag byte, a four-byte length, then the payload. This check keeps the
        // reads below inside the artifact.
        ASSERT_LE(at + 5 + payload.size(), artifact.size());
        EXPECT_EQ(artifact[at], tag);
        EXPECT_EQ(u32At(artifact, at + 1), payload.size()) << "section " << int{tag};
        EXPECT_EQ(OutputList(artifact.begin() + at + 5, artifact.begin() + at + 5 + payload.size()), payload);
        at += 5 + payload.size();
    }
    // Landing exactly on the end shows that no bytes follow the root section.
    EXPECT_EQ(at, artifact.size());
}

TEST(CanonicalWriter, SameRecordSameBytesWhateverTheReservedSize) {
    const Bytecode record = test::everyTableProgram().record();
    const Bytecode copy = record;
    const OutputList first = canonicalBytecode(record);
    // The second argument only changes the reserved size. The output must be identical whether
    // that size is smaller than the artifact or twice its length.
    EXPECT_EQ(canonicalBytecode(record, 3), first);
    EXPECT_EQ(canonicalBytecode(record, first.size() * 2), first);
    // Comparing against the copy taken before writing shows that writing leaves the record
    // unchanged.
    EXPECT_EQ(record, copy);
}

}  // namespace
}  // namespace vesko::bytecode
