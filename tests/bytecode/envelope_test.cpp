// The artifact envelope and its section table.
#include <gtest/gtest.h>

#include "bytecode/section_decoders.hpp"
#include "byte_builder.hpp"
#include "test_support.hpp"

namespace vesko::bytecode {
namespace {

using testing::ByteBuilder;
using testing::envelope;
using testing::failsWith;

// Magic, section count 11, then one empty section under each tag given.
ByteBuilder withTags(std::initializer_list<std::uint8_t> tags) {
    ByteBuilder artifact;
    // The count is always the correct 11, so any failure comes from the tags and lengths that
    // follow.
    artifact.raw(MAGIC).u16(11);
    for (const auto tag : tags) artifact.u8(tag).u32(0);
    return artifact;
}

TEST(Envelope, EmptySectionsGiveAbsoluteRanges) {
    const auto artifact = envelope({});
    // The 10-byte header plus eleven empty 5-byte frames gives 10 + 11 × 5 = 65 bytes.
    ASSERT_EQ(artifact.size(), 65u);
    const auto sections = decodeEnvelope(artifact.bytes());
    ASSERT_TRUE(sections) << sections.error();
    ASSERT_EQ(sections->size(), 11u);
    // Section k's payload starts after the 10-byte header, k earlier frames and its own 5-byte
    // frame head: 15 + 5k. An empty payload ends where it starts, and both offsets count from the
    // start of the artifact.
    for (std::size_t k = 0; k < 11; ++k) EXPECT_EQ((*sections)[k], (Section{15 + 5 * k, 15 + 5 * k})) << k;
}

TEST(Envelope, OffsetsAreAbsolute) {
    std::array<ByteBuilder, SECTION_COUNT> payloads;
    payloads[0] = ByteBuilder{1, 2, 3};
    const auto sections = decodeEnvelope(envelope(payloads).bytes());
    ASSERT_TRUE(sections);
    // Section 0 holds 3 bytes, 15..18. Section 1 starts 5 bytes later at 23, and section 10 at 23
    // + 9 × 5 = 68.
    EXPECT_EQ((*sections)[0], (Section{15, 18}));
    EXPECT_EQ((*sections)[1], (Section{23, 23}));
    EXPECT_EQ((*sections)[10], (Section{68, 68}));
}

TEST(Envelope, Failures) {
    const std::string outOfOrder = "VKM108 bytecode sections are missing, duplicated, or out of order";
    const std::string badMagic = "VKM107 bytecode magic or format version mismatch";
    // Builds the magic with the byte at `index` replaced, followed by a correct count, so only the
    // magic comparison can fail.
    auto magicWith = [](std::size_t index, std::uint8_t byte) {
        ByteBuilder artifact;
        artifact.raw(MAGIC);
        auto bytes = artifact.bytes();
        bytes[index] = byte;
        return ByteBuilder{}.raw(bytes).u16(11);
    };
    // The complete 65-byte artifact of empty sections is reused to build the cut and trailing-byte
    // cases.
    const auto full = envelope({});
    // The order of checks shows in the cases. A correct magic prefix that runs out is truncation,
    // but a differing byte is a mismatch even when input is short. The count is read big-endian. A
    // wrong tag is rejected before its length is read. A length beyond the remaining bytes fails,
    // even at the maximum 32-bit value. A length that exactly fits moves the failure on to the
    // missing next tag.
    const struct {
        const char* name;
        ByteBuilder bytes;
        std::string expected;
    } cases[] = {
        {"empty", ByteBuilder{}, "VKM101 bytecode envelope: truncated magic[0]"},
        {"three magic bytes", ByteBuilder{0x44, 0x52, 0x41}, "VKM101 bytecode envelope: truncated magic[3]"},
        {"short and wrong", ByteBuilder{0x44, 0x52, 0x00}, badMagic},
        {"format version 2", magicWith(6, 0x02), badMagic},
        {"carriage return", magicWith(7, 0x0D), badMagic},
        {"count cut", ByteBuilder{}.raw(MAGIC).u8(0), "VKM101 bytecode envelope: truncated section count"},
        {"count 10", ByteBuilder{}.raw(MAGIC).u16(10), "VKM108 bytecode section count mismatch"},
        {"count 12", ByteBuilder{}.raw(MAGIC).u16(12), "VKM108 bytecode section count mismatch"},
        {"count byte-swapped", ByteBuilder{}.raw(MAGIC).u16(0x0B00), "VKM108 bytecode section count mismatch"},
        {"no tag", withTags({}), "VKM101 bytecode envelope: truncated section tag"},
        {"tags 1 3 2", withTags({1, 3, 2}), outOfOrder},
        {"tag 1 twice", withTags({1, 1}), outOfOrder},
        {"tag 0", withTags({0}), outOfOrder},
        {"tag 12", withTags({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}), outOfOrder},
        {"wrong tag before its length", ByteBuilder{}.raw(MAGIC).u16(11).u8(2), outOfOrder},
        {"ends after section 10", withTags({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         "VKM101 bytecode envelope: truncated section tag"},
        {"ends inside section 11 length", ByteBuilder{}.raw(full).cut(2),
         "VKM101 bytecode envelope: truncated section byte length"},
        {"length one too long", ByteBuilder{}.raw(MAGIC).u16(11).u8(1).u32(3).raw({1, 2}), "VKM101 truncated section payload"},
        {"length 4294967295", ByteBuilder{}.raw(MAGIC).u16(11).u8(1).u32(4294967295u), "VKM101 truncated section payload"},
        {"length equal to the rest", ByteBuilder{}.raw(MAGIC).u16(11).u8(1).u32(2).raw({1, 2}),
         "VKM101 bytecode envelope: truncated section tag"},
        {"trailing byte", ByteBuilder{}.raw(full).u8(0), "VKM105 bytecode envelope: trailing bytes"},
    };
    // Each case must fail with exactly the expected text; the case name is printed when it does
    // not.
    for (const auto& c : cases) EXPECT_TRUE(failsWith(decodeEnvelope(c.bytes.bytes()), c.expected)) << c.name;
}

}  // namespace
}  // namespace vesko::bytecode
