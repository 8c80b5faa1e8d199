// The string, constant and root sections.
#include <gtest/gtest.h>

#include "bytecode/section_decoders.hpp"
#include "byte_builder.hpp"
#include "test_support.hpp"

namespace vesko::bytecode {
namespace {

using testing::ByteBuilder;
using testing::failsWith;
using testing::placed;

// The label is the only difference between the string and constant sections, and it names them in
// every error message.
Result<std::vector<std::string>> texts(const ByteBuilder& payload, std::string_view label) {
    const auto where = placed(payload);
    return decodeTexts(where.raw, where.section, label);
}

Result<std::vector<std::uint32_t>> roots(const ByteBuilder& payload) {
    const auto where = placed(payload);
    return decodeRoots(where.raw, where.section);
}

TEST(TextSections, DecodeAscendingTexts) {
    EXPECT_TRUE(texts(ByteBuilder{}.u32(0), "string")->empty());
    // Order is by bytes: "Z" before "a", "" first, and the UTF-8 bytes of é after "b".
    EXPECT_EQ(*texts(ByteBuilder{}.texts({"", "Z", "a", "ab", "b", "\xC3\xA9"}), "constant"),
              (std::vector<std::string>{"", "Z", "a", "ab", "b", "\xC3\xA9"}));
    // NUL and a byte order mark are ordinary characters.
    EXPECT_EQ(*texts(ByteBuilder{}.texts({std::string_view("\0", 1), "\xEF\xBB\xBF"}), "string"),
              (std::vector<std::string>{std::string("\0", 1), "\xEF\xBB\xBF"}));
}

TEST(TextSections, FailuresInOrderOfPrecedence) {
    for (const std::string label : {"string", "constant"}) {
        // Builds "VKM10" followed by the kind digit, the label, " section: " and the rest of the
        // message.
        const auto code = [&](char kind, const std::string& rest) { return std::string("VKM10") + kind + " " + label + " section: " + rest; };
        // The cases show the order of the checks. A length of 2 with one byte left and a length of
        // 4294967295 give the same message. A UTF-8 error carries the decoder's own text. Trailing
        // bytes beat disorder, so sort order is checked only after the whole section has been
        // read. Repeats are refused as well as descents.
        const struct {
            const char* name;
            ByteBuilder payload;
            std::string expected;
        } cases[] = {
            {"empty", ByteBuilder{}, code('1', "truncated " + label + " count")},
            {"three bytes", ByteBuilder{0, 0, 0}, code('1', "truncated " + label + " count")},
            {"count 100001", ByteBuilder{}.u32(100001), code('2', label + " count exceeds 100000")},
            {"third length cut", ByteBuilder{}.u32(3).text("b").text("a").raw({0, 0}), code('1', "truncated " + label + "[2] byte length")},
            {"third overflows", ByteBuilder{}.u32(3).text("b").text("a").u32(2).raw({0x61}),
             code('1', "truncated or overflowing " + label + "[2]")},
            {"huge length", ByteBuilder{}.u32(1).u32(4294967295u), code('1', "truncated or overflowing " + label + "[0]")},
            {"third not UTF-8", ByteBuilder{}.u32(3).text("b").text("a").u32(2).raw({0xE2, 0x82}),
             code('3', "invalid UTF-8 in " + label + "[2]: Bytes.decodeUtf8: invalid UTF-8")},
            {"unsorted with trailing byte", ByteBuilder{}.texts({"b", "a"}).u8(0), code('5', "trailing bytes")},
            {"unsorted", ByteBuilder{}.texts({"b", "a"}), "VKM109 " + label + " values must be sorted and unique"},
            {"duplicate", ByteBuilder{}.texts({"a", "a"}), "VKM109 " + label + " values must be sorted and unique"},
        };
        // Both the label and the case name are printed when a check fails.
        for (const auto& c : cases) EXPECT_TRUE(failsWith(texts(c.payload, label), c.expected)) << label << ": " << c.name;
    }
}

TEST(RootSection, DecodesIndicesAsRead) {
    EXPECT_TRUE(roots(ByteBuilder{}.u32(0))->empty());
    // Indices come back exactly as read, repeats and the maximum included: this decoder checks
    // neither range nor uniqueness.
    EXPECT_EQ(*roots(ByteBuilder{}.u32s({3, 3, 0, 4294967295u})), (std::vector<std::uint32_t>{3, 3, 0, 4294967295u}));
}

TEST(RootSection, Failures) {
    EXPECT_TRUE(failsWith(roots(ByteBuilder{}), "VKM101 root section: truncated root count"));
    EXPECT_TRUE(failsWith(roots(ByteBuilder{}.u32(100001)), "VKM102 root section: root count exceeds 100000"));
    // A count of 1 with no index behind it reports the first missing element, root[0].
    EXPECT_TRUE(failsWith(roots(ByteBuilder{}.u32(1)), "VKM101 root section: truncated root[0]"));
    EXPECT_TRUE(failsWith(roots(ByteBuilder{}.u32s({1}).u8(0)), "VKM105 root section: trailing bytes"));
}

}  // namespace
}  // namespace vesko::bytecode
