// The byte cursor, the composite field readers and the sequence checks.
#include <gtest/gtest.h>

#include "bytecode/cursor.hpp"
#include "bytecode/failure.hpp"
#include "bytecode/field_readers.hpp"
#include "bytecode/sequence_checks.hpp"
#include "byte_builder.hpp"
#include "test_support.hpp"

namespace vesko::bytecode {
namespace {

using testing::ByteBuilder;
using testing::failsWith;
using testing::placed;
using testing::succeeds;

TEST(FailureText, JoinsCodeKindAndMessage) {
    // The code string is appended after "VKM1", so "20" becomes "VKM120", followed by a space and
    // the message.
    EXPECT_EQ(failureText("20", "decoded artifact does not re-encode byte-for-byte"),
              "VKM120 decoded artifact does not re-encode byte-for-byte");
}

TEST(Cursor, ReadsBigEndianUnsignedFields) {
    // Read in order: 0x0102 = 258, 0x00000100 = 256, the maximum u32, and 0x000186A0 = 100000.
    // That last value is exactly the count limit.
    const auto bytes = ByteBuilder{0x01, 0x02, 0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x86, 0xA0};
    Cursor input = cursor(bytes.bytes(), 0, bytes.size(), "test range");
    EXPECT_EQ(*readU16(input, "a"), 258);
    EXPECT_EQ(*readU32(input, "b"), 256u);
    EXPECT_EQ(*readU32(input, "c"), 4294967295u);
    EXPECT_EQ(*readCount(input, "d"), 100000u);
    EXPECT_EQ(offset(input), bytes.size());
    // finish succeeds only because the offset has reached the end of the range.
    EXPECT_TRUE(succeeds(finish(input)));
}

TEST(Cursor, ReadFailuresNameCursorAndField) {
    const auto bytes = ByteBuilder{0x00, 0x01, 0x86, 0xA1, 0x07, 0x00, 0x00};
    // The cursor covers bytes 4..7 only. Failure texts carry its label, "bytecode envelope".
    Cursor input = cursor(bytes.bytes(), 4, 7, "bytecode envelope");
    // Three unread bytes remain, so finishing fails with the trailing-bytes failure.
    EXPECT_TRUE(failsWith(finish(input), "VKM105 bytecode envelope: trailing bytes"));
    EXPECT_TRUE(failsWith(readU32(input, "section byte length"), "VKM101 bytecode envelope: truncated section byte length"));
    EXPECT_TRUE(failsWith(readU8(input, "section tag"), "VKM101 bytecode envelope: truncated section tag"));

    Cursor counted = cursor(bytes.bytes(), 0, 4, "anchor section");
    // The range 0..4 holds 0x000186A1 = 100001, one over the limit, which gives VKM102 instead of
    // a truncation.
    EXPECT_TRUE(failsWith(readCount(counted, "anchor count"), "VKM102 anchor section: anchor count exceeds 100000"));
}

TEST(Cursor, ReadU8AtLimitLeavesPosition) {
    const auto bytes = ByteBuilder{0x10, 0x20};
    Cursor input = cursor(bytes.bytes(), 0, 1, "r");
    EXPECT_EQ(*readU8(input, "x"), 0x10);
    // A failed read at the limit does not move the cursor, so the offset stays at 1 and finish
    // still succeeds.
    EXPECT_TRUE(failsWith(readU8(input, "x"), "VKM101 r: truncated x"));
    EXPECT_EQ(offset(input), 1u);
    EXPECT_TRUE(succeeds(finish(input)));
}

TEST(Cursor, ReadRawBoundsByLimit) {
    const auto bytes = ByteBuilder{1, 2, 3, 4};
    // The range 1..3 holds only the bytes 2 and 3.
    Cursor input = cursor(bytes.bytes(), 1, 3, "r");
    EXPECT_TRUE(failsWith(readRaw(input, 3, "p"), "VKM101 r: truncated or overflowing p"));
    // A length of 3 runs past the limit, and a length of -1 is rejected, not wrapped. Neither
    // failure moves the cursor.
    EXPECT_TRUE(failsWith(readRaw(input, -1, "p"), "VKM101 r: truncated or overflowing p"));
    EXPECT_EQ(offset(input), 1u);
    EXPECT_TRUE(readRaw(input, 0, "p")->empty());
    const auto run = *readRaw(input, 2, "p");
    EXPECT_EQ(std::vector<std::uint8_t>(run.begin(), run.end()), (std::vector<std::uint8_t>{2, 3}));
    // A zero-length read still succeeds once the cursor sits at its limit.
    EXPECT_TRUE(readRaw(input, 0, "p").has_value());
}

TEST(Cursor, EmptyRangeFailsEveryFixedRead) {
    const auto bytes = ByteBuilder{9, 9, 9, 9};
    // A start equal to the end gives an empty range: every fixed-size read fails, and finish
    // succeeds.
    Cursor input = cursor(bytes.bytes(), 2, 2, "r");
    EXPECT_EQ(remaining(input), 0u);
    EXPECT_TRUE(failsWith(readU16(input, "f"), "VKM101 r: truncated f"));
    EXPECT_TRUE(failsWith(readCount(input, "f"), "VKM101 r: truncated f"));
    EXPECT_TRUE(succeeds(finish(input)));
}

// Reads `label`-named text from `payload` placed inside other bytes.
Result<std::string> textOf(const ByteBuilder& payload) {
    auto where = placed(payload);
    Cursor input = cursor(where.raw, where.section.start, where.section.end, "identity section");
    return readText(input, "source identity");
}

TEST(ReadText, AcceptsWellFormedUtf8ByByteLength) {
    // The u32 is a byte length, not a character count: 2 bytes here make one character.
    EXPECT_EQ(*textOf(ByteBuilder{}.u32(0)), "");
    EXPECT_EQ(*textOf(ByteBuilder{}.u32(2).raw({0xC3, 0xA9})), "\xC3\xA9");
    // A byte-order mark and a NUL are kept as plain bytes, neither stripped nor treated as an end.
    EXPECT_EQ(*textOf(ByteBuilder{}.u32(4).raw({0xEF, 0xBB, 0xBF, 0x00})), std::string("\xEF\xBB\xBF\0", 4));
}

TEST(ReadText, Failures) {
    const std::string invalid =
        "VKM103 identity section: invalid UTF-8 in source identity: Bytes.decodeUtf8: invalid UTF-8";
    const struct {
        const char* name;
        ByteBuilder payload;
        std::string expected;
    } cases[] = {
        {"length cut", ByteBuilder{0, 0, 0}, "VKM101 identity section: truncated source identity byte length"},
        {"length past section", ByteBuilder{}.u32(3).raw({0x61, 0x62}),
         "VKM101 identity section: truncated or overflowing source identity"},
        {"huge length", ByteBuilder{}.u32(4294967295u).raw({0xC0}),
         "VKM101 identity section: truncated or overflowing source identity"},
        {"cut sequence", ByteBuilder{}.u32(1).raw({0xC3}), invalid},
        {"overlong", ByteBuilder{}.u32(2).raw({0xC0, 0x80}), invalid},
        {"surrogate", ByteBuilder{}.u32(3).raw({0xED, 0xA0, 0x80}), invalid},
        {"above U+10FFFF", ByteBuilder{}.u32(4).raw({0xF4, 0x90, 0x80, 0x80}), invalid},
        {"stray continuation", ByteBuilder{}.u32(1).raw({0x80}), invalid},
        {"byte FF", ByteBuilder{}.u32(1).raw({0xFF}), invalid},
    };
    for (const auto& c : cases) EXPECT_TRUE(failsWith(textOf(c.payload), c.expected)) << c.name;
}

TEST(ReadOptionalU32, TagsAndFailures) {
    const auto read = [](const ByteBuilder& payload) {
        auto where = placed(payload);
        Cursor input = cursor(where.raw, where.section.start, where.section.end, "global section");
        return readOptionalU32(input, "initial primitive");
    };
    // Tag 0 means absent. Tag 1 is followed by a big-endian u32.
    EXPECT_EQ(*read(ByteBuilder{0}), std::nullopt);
    EXPECT_EQ(*read(ByteBuilder{1, 0, 0, 0, 0}), std::optional<std::uint32_t>(0));
    EXPECT_EQ(*read(ByteBuilder{1, 0xFF, 0xFF, 0xFF, 0xFF}), std::optional<std::uint32_t>(4294967295u));
    EXPECT_TRUE(failsWith(read(ByteBuilder{}), "VKM101 global section: truncated initial primitive presence"));
    EXPECT_TRUE(failsWith(read(ByteBuilder{1, 0, 0}), "VKM101 global section: truncated initial primitive"));
    // Any other tag is rejected even when four value bytes follow.
    for (const std::uint8_t tag : {2, 255}) {
        EXPECT_TRUE(failsWith(read(ByteBuilder{tag, 0, 0, 0, 0}), "VKM104 global section: invalid optional tag for initial primitive"));
    }
}

TEST(ReadOptionalU32, AbsentLeavesFollowingBytes) {
    const auto bytes = ByteBuilder{0, 1, 2, 3, 4};
    Cursor input = cursor(bytes.bytes(), 0, bytes.size(), "r");
    EXPECT_EQ(*readOptionalU32(input, "o"), std::nullopt);
    // An absent value consumes only its tag byte.
    EXPECT_EQ(offset(input), 1u);
}

TEST(ReadU32s, CountAndElements) {
    const auto read = [](const ByteBuilder& payload) {
        auto where = placed(payload);
        Cursor input = cursor(where.raw, where.section.start, where.section.end, "root section");
        // The label feeds the messages as "root count" and "root[i]", where i is the index of the
        // failing element.
        return readU32s(input, "root");
    };
    EXPECT_TRUE(read(ByteBuilder{}.u32(0))->empty());
    EXPECT_EQ(*read(ByteBuilder{}.u32s({3, 3, 0, 4294967295u})), (std::vector<std::uint32_t>{3, 3, 0, 4294967295u}));
    EXPECT_TRUE(failsWith(read(ByteBuilder{0, 0}), "VKM101 root section: truncated root count"));
    // The count is checked against the 100000 limit before any element is read.
    EXPECT_TRUE(failsWith(read(ByteBuilder{}.u32(100001).u32(1)), "VKM102 root section: root count exceeds 100000"));
    EXPECT_TRUE(failsWith(read(ByteBuilder{}.u32(3).u32(1).u32(2).raw({0})), "VKM101 root section: truncated root[2]"));
    // A count of 5 with only three elements fails at the first missing one, index 3.
    EXPECT_TRUE(failsWith(read(ByteBuilder{}.u32(5).u32(1).u32(2).u32(3)), "VKM101 root section: truncated root[3]"));
}

TEST(ReadU32s, FullCountOfLimitIsAccepted) {
    ByteBuilder payload;
    payload.u32(100000);
    // Exactly 100000 elements after the count, 400004 bytes in all, must be accepted.
    for (std::uint32_t i = 0; i < 100000; ++i) payload.u32(i);
    Cursor input = cursor(payload.bytes(), 0, payload.size(), "r");
    EXPECT_EQ(readU32s(input, "x")->size(), 100000u);
}

TEST(ExpectText, ComparesExactly) {
    const auto read = [](const ByteBuilder& payload, std::string_view expected) {
        Cursor input = cursor(payload.bytes(), 0, payload.size(), "identity section");
        // The comparison is exact on bytes: a case change, a trailing space or a missing character
        // each fail.
        return expectText(input, expected, "bytecode schema");
    };
    EXPECT_TRUE(succeeds(read(ByteBuilder{}.text(""), "")));
    EXPECT_TRUE(succeeds(read(ByteBuilder{}.text("dralix.bytecode/v1"), "dralix.bytecode/v1")));
    for (const char* wrong : {"Dralix.bytecode/v1", "dralix.bytecode/v1 ", "dralix.bytecode/v"}) {
        EXPECT_TRUE(failsWith(read(ByteBuilder{}.text(wrong), "dralix.bytecode/v1"), "VKM107 bytecode schema identity mismatch"));
    }
    // A length of 40 with one byte present fails as overflow before any comparison.
    EXPECT_TRUE(failsWith(read(ByteBuilder{}.u32(40).raw({0x64}), "d"),
                          "VKM101 identity section: truncated or overflowing bytecode schema"));
}

TEST(RequireIndex, Bounds) {
    // An index is accepted only when 0 ≤ index < count. The message shows the count as the upper
    // end, and zero accepts nothing.
    EXPECT_TRUE(failsWith(requireIndex(0, 0, "instruction anchor"), "VKM106 instruction anchor: index 0 outside 0..0"));
    EXPECT_TRUE(failsWith(requireIndex(7, 7, "instruction anchor"), "VKM106 instruction anchor: index 7 outside 0..7"));
    EXPECT_TRUE(failsWith(requireIndex(-1, 3, "x"), "VKM106 x: index -1 outside 0..3"));
    EXPECT_EQ(*requireIndex(6, 7, "x"), 6);
}

TEST(SequenceChecks, LowerHex64) {
    // Exactly 64 characters drawn from 0-9 and a-f.
    EXPECT_TRUE(lowerHex64(std::string(32, 'a') + std::string(32, '9')));
    EXPECT_FALSE(lowerHex64(std::string(63, 'a')));
    EXPECT_FALSE(lowerHex64(std::string(65, 'a')));
    EXPECT_FALSE(lowerHex64(std::string(63, 'a') + "A"));
    // 62 'a's plus a two-byte character make 64 bytes, and it still fails because that character
    // is not hex.
    EXPECT_FALSE(lowerHex64(std::string(62, 'a') + "\xC3\xA9"));
    EXPECT_FALSE(lowerHex64(std::string(63, 'a') + "g"));
    EXPECT_FALSE(lowerHex64(""));
}

TEST(SequenceChecks, SortedUniqueUsesUnsignedByteOrder) {
    using V = std::vector<std::string>;
    // Strictly increasing order, compared by unsigned bytes. An empty list, one element, a prefix
    // before its extension and the empty string first all pass.
    EXPECT_TRUE(sortedUnique(V{}));
    EXPECT_TRUE(sortedUnique(V{"x"}));
    EXPECT_TRUE(sortedUnique(V{"a", "ab"}));
    // "B" (0x42) sorts before "a" (0x61).
    EXPECT_TRUE(sortedUnique(V{"B", "a"}));
    // 'z' (0x7A) sorts before the lead byte 0xC3.
    EXPECT_TRUE(sortedUnique(V{"z", "\xC3\xA9"}));
    EXPECT_TRUE(sortedUnique(V{"", "a"}));
    EXPECT_FALSE(sortedUnique(V{"a", "a"}));
    EXPECT_FALSE(sortedUnique(V{"b", "a"}));
    EXPECT_FALSE(sortedUnique(V{"\xC3\xA9", "z"}));
}

TEST(SequenceChecks, IntegerLists) {
    using V = std::vector<std::int64_t>;
    EXPECT_TRUE(valuesMatchIndices(V{}));
    // Each element must equal its own position.
    EXPECT_TRUE(valuesMatchIndices(V{0, 1, 2}));
    EXPECT_FALSE(valuesMatchIndices(V{1}));
    EXPECT_FALSE(valuesMatchIndices(V{0, 2}));
    EXPECT_FALSE(containsInt(V{}, 0));
    EXPECT_TRUE(containsInt(V{5, 7}, 7));
    EXPECT_FALSE(containsInt(V{5, 7}, 6));
    EXPECT_TRUE(equalInts(V{}, V{}));
    EXPECT_FALSE(equalInts(V{1, 2}, V{1, 2, 3}));
    EXPECT_FALSE(equalInts(V{1, 2}, V{1, 3}));
    // equalInts compares values across element types, here uint8_t against int64_t.
    EXPECT_TRUE(equalInts(std::vector<std::uint8_t>{1, 2}, V{1, 2}));
    V original{1, 2};
    // copyInts returns an independent copy: growing either list afterwards leaves the other
    // unchanged.
    V copy = copyInts(original);
    copy.push_back(3);
    original.push_back(4);
    EXPECT_EQ(copy, (V{1, 2, 3}));
    EXPECT_EQ(original, (V{1, 2, 4}));
}

}  // namespace
}  // namespace vesko::bytecode
