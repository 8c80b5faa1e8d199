// The identity section.
#include <gtest/gtest.h>

#include "bytecode/section_decoders.hpp"
#include "byte_builder.hpp"
#include "test_support.hpp"

namespace vesko::bytecode {
namespace {

using testing::ByteBuilder;
using testing::failsWith;
using testing::identityPayload;
using testing::placed;
using testing::sampleDigest;

Result<Identity> decode(const ByteBuilder& payload) {
    const auto where = placed(payload);
    // Every one of the SECTION_COUNT entries gets the payload's own range, so decodeIdentity sees
    // a full section list.
    const std::vector<Section> sections(SECTION_COUNT, where.section);
    return decodeIdentity(where.raw, sections);
}

// The ten fixed texts, with field `replaced` (0..9) written as `text` instead.
ByteBuilder fixedTexts(std::size_t replaced = IDENTITY_FIELDS.size(), std::string_view text = "") {
    ByteBuilder payload;
    // The default `replaced` equals the field count, so no field is replaced and every text is
    // written as expected.
    for (std::size_t i = 0; i < IDENTITY_FIELDS.size(); ++i) payload.text(i == replaced ? text : IDENTITY_FIELDS[i].text);
    return payload;
}

TEST(IdentitySection, DecodesDigestsAndRequirements) {
    const auto plain = identityPayload(sampleDigest('a'), sampleDigest('0'), {});
    // The empty requirement list is written as just its count.
    EXPECT_EQ(plain.size(), 458u);
    const auto identity = decode(plain);
    ASSERT_TRUE(identity) << identity.error();
    EXPECT_EQ(*identity, (Identity{sampleDigest('a'), sampleDigest('0'), {}}));

    const auto withInput = identityPayload(sampleDigest('f'), sampleDigest('9'), {"explicit-input"});
    // The one extra requirement adds 18 bytes over 458: a 4-byte length plus the 14 bytes of
    // "explicit-input".
    EXPECT_EQ(withInput.size(), 476u);
    EXPECT_EQ(decode(withInput)->requirements, std::vector<std::string>{"explicit-input"});
}

TEST(IdentitySection, EveryFixedTextIsChecked) {
    for (std::size_t i = 0; i < IDENTITY_FIELDS.size(); ++i) {
        // A wrong field wins over later fields that are cut short.
        const auto payload = fixedTexts(i, std::string(IDENTITY_FIELDS[i].text) + '\0');
        EXPECT_TRUE(failsWith(decode(payload), std::string("VKM107 ") + std::string(IDENTITY_FIELDS[i].label) + " identity mismatch"));
    }
}

TEST(IdentitySection, Failures) {
    // Both digests must be exactly 64 lowercase hexadecimal characters.
    const std::string hex = "VKM107 source and Core IR identities must be lowercase hex64";
    const std::string upper(64, 'A');
    // The cases fix the check order. UTF-8 validity is checked before the text comparison. Digest
    // format is checked only after both digests are read. Sortedness and uniqueness are checked
    // before names are matched exactly against the known set, so a prefix or an empty name is
    // unknown. Requirement checks also come before the trailing-byte check.
    const struct {
        const char* name;
        ByteBuilder payload;
        std::string expected;
    } cases[] = {
        {"empty", ByteBuilder{}, "VKM101 identity section: truncated bytecode schema byte length"},
        {"schema overflows", ByteBuilder{}.u32(18).raw({0x64}),
         "VKM101 identity section: truncated or overflowing bytecode schema"},
        {"schema not UTF-8", ByteBuilder{}.u32(1).raw({0xFF}),
         "VKM103 identity section: invalid UTF-8 in bytecode schema: Bytes.decodeUtf8: invalid UTF-8"},
        {"source digest cut", fixedTexts().u32(64).raw({0x61}),
         "VKM101 identity section: truncated or overflowing source identity"},
        {"upper-case source, cut Core IR", fixedTexts().text(upper).u32(64), "VKM101 identity section: truncated or overflowing Core IR identity"},
        {"upper-case source", identityPayload(upper, sampleDigest('a'), {}), hex},
        {"63-character Core IR", identityPayload(sampleDigest('a'), std::string(63, 'a'), {}), hex},
        {"65-character source", identityPayload(std::string(65, 'a'), sampleDigest('a'), {}), hex},
        {"non-hex Core IR", identityPayload(sampleDigest('a'), sampleDigest('g'), {}), hex},
        {"count cut", fixedTexts().text(sampleDigest('a')).text(sampleDigest('b')).raw({0, 0}),
         "VKM101 identity section: truncated requirement count"},
        {"count 100001", fixedTexts().text(sampleDigest('a')).text(sampleDigest('b')).u32(100001),
         "VKM102 identity section: requirement count exceeds 100000"},
        {"third requirement cut", fixedTexts().text(sampleDigest('a')).text(sampleDigest('b')).u32(3).text("a").text("b").raw({0}),
         "VKM101 identity section: truncated requirement[2] byte length"},
        {"requirement twice", identityPayload(sampleDigest('a'), sampleDigest('b'), {"explicit-input", "explicit-input"}),
         "VKM109 requirements must be sorted and unique"},
        {"unsorted", identityPayload(sampleDigest('a'), sampleDigest('b'), {"explicit-input", "abc"}),
         "VKM109 requirements must be sorted and unique"},
        {"unknown first", identityPayload(sampleDigest('a'), sampleDigest('b'), {"abc", "explicit-input"}),
         "VKM109 unknown capability requirement abc"},
        {"prefix", identityPayload(sampleDigest('a'), sampleDigest('b'), {"explicit", "explicit-input"}),
         "VKM109 unknown capability requirement explicit"},
        {"empty requirement", identityPayload(sampleDigest('a'), sampleDigest('b'), {""}),
         "VKM109 unknown capability requirement "},
        {"unknown before trailing bytes", identityPayload(sampleDigest('a'), sampleDigest('b'), {"x"}).u8(0),
         "VKM109 unknown capability requirement x"},
        {"trailing byte", identityPayload(sampleDigest('a'), sampleDigest('b'), {}).u8(0),
         "VKM105 identity section: trailing bytes"},
    };
    // Every case must produce exactly its expected failure text.
    for (const auto& c : cases) EXPECT_TRUE(failsWith(decode(c.payload), c.expected)) << c.name;
}

}  // namespace
}  // namespace vesko::bytecode
