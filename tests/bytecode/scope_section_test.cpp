// The scope section and its overlay fallbacks.
#include <gtest/gtest.h>

#include "bytecode/section_decoders.hpp"
#include "byte_builder.hpp"
#include "test_support.hpp"

namespace vesko::bytecode {
namespace {

using testing::ByteBuilder;
using testing::failsWith;
using testing::placed;

// Places the payload as a section within a raw buffer and decodes it. The defaults of 5 bindings
// and 2 globals are the bounds that binding and fallback indices are checked against, which gives
// messages such as "outside 0..5" and "outside 0..2".
Result<std::vector<Scope>> scopes(const ByteBuilder& payload, std::size_t bindingCount = 5, std::size_t globalCount = 2) {
    const auto where = placed(payload);
    return decodeScopes(where.raw, where.section, bindingCount, globalCount);
}

// One scope row 0 with the given binding list, followed by `overlays` already encoded.
ByteBuilder oneScope(std::initializer_list<std::uint32_t> bindings, std::uint32_t overlayCount, const ByteBuilder& overlays) {
    // The layout is a scope count of 1, scope id 0, the binding list as a u32 count followed by
    // its elements, the overlay count, and then the given overlay bytes unchanged.
    return ByteBuilder{}.u32(1).u32(0).u32s(bindings).u32(overlayCount).raw(overlays);
}

// An access is a tag byte, 0 for lexical or 1 for global, followed by a big-endian u32. An unknown
// tag is refused before its operand is read, so {255} alone reports the tag rather than
// truncation.
TEST(DecodeAccess, TagsAndFailures) {
    const auto read = [](const ByteBuilder& payload) {
        const auto where = placed(payload);
        // The cursor is labelled "scope section", and that label prefixes every truncation error
        // it raises.
        Cursor input = cursor(where.raw, where.section.start, where.section.end, "scope section");
        return decodeAccess(input);
    };
    EXPECT_EQ(*read(ByteBuilder{0, 0, 0, 0, 7}), Access(LexicalAccess{7}));
    EXPECT_EQ(*read(ByteBuilder{1, 0xFF, 0xFF, 0xFF, 0xFF}), Access(GlobalAccess{4294967295u}));
    EXPECT_TRUE(failsWith(read(ByteBuilder{}), "VKM101 scope section: truncated access tag"));
    EXPECT_TRUE(failsWith(read(ByteBuilder{2, 0, 0, 0, 0}), "VKM113 unknown access tag"));
    EXPECT_TRUE(failsWith(read(ByteBuilder{255}), "VKM113 unknown access tag"));
    // A lexical tag followed by three bytes is one byte short of its u32 fallback.
    EXPECT_TRUE(failsWith(read(ByteBuilder{0, 0, 0, 0}), "VKM101 scope section: truncated lexical fallback"));
    EXPECT_TRUE(failsWith(read(ByteBuilder{1, 0}), "VKM101 scope section: truncated global fallback"));
}

TEST(ScopeSection, DecodesBindingsAndOverlays) {
    // The size adds up as 4 (count) + 4 (id) + 4+8 (binding list) + 4 (overlay count) + 4
    // (binding) + 1 (tag) + 4 (fallback) = 33 bytes.
    const auto example = ByteBuilder{}.u32(1).u32(0).u32s({0, 2}).u32(1).u32(2).u8(1).u32(1);
    EXPECT_EQ(example.size(), 33u);
    const auto table = scopes(example, 3, 2);
    ASSERT_TRUE(table) << table.error();
    // This gives one scope with id 0, bindings {0, 2}, and one overlay that maps binding 2 to
    // global 1.
    EXPECT_EQ(*table, (std::vector<Scope>{{0, {0, 2}, {{2, GlobalAccess{1}}}}}));

    // Overlays outside their scope, or with a later lexical fallback, are left to verification.
    const auto loose = scopes(oneScope({1, 2}, 2, ByteBuilder{}.u32(0).u8(0).u32(4).u32(1).u8(0).u32(1)));
    ASSERT_TRUE(loose) << loose.error();
    EXPECT_EQ((*loose)[0].overlays, (std::vector<Overlay>{{0, LexicalAccess{4}}, {1, LexicalAccess{1}}}));

    EXPECT_TRUE(scopes(ByteBuilder{}.u32(0))->empty());
    // Scope ids must equal their row index, so the second of the two scopes carries id 1.
    EXPECT_EQ(scopes(ByteBuilder{}.u32(2).u32(0).u32s({1}).u32(0).u32(1).u32s({1}).u32(0))->size(), 2u);
}

TEST(ScopeSection, Failures) {
    const ByteBuilder none;
    // Order matters in these cases. "list cut after bad element" shows that the whole binding list
    // is read before any index is checked, because 9 is out of range but truncation is reported.
    // "overlay binding out of range" shows that the overlay binding is checked before its tag is
    // read. "first id 1" shows that the id is checked before the binding list.
    const struct {
        const char* name;
        ByteBuilder payload;
        std::string expected;
    } cases[] = {
        {"empty", ByteBuilder{}, "VKM101 scope section: truncated scope count"},
        {"count 100001", ByteBuilder{}.u32(100001), "VKM102 scope section: scope count exceeds 100000"},
        {"first id 1", ByteBuilder{}.u32(1).u32(1), "VKM113 scope ids must be contiguous"},
        {"second id 2", ByteBuilder{}.u32(2).u32(0).u32(0).u32(0).u32(2), "VKM113 scope ids must be contiguous"},
        {"binding 5 of 5", oneScope({5}, 0, none), "VKM106 scope binding: index 5 outside 0..5"},
        {"repeated binding", oneScope({2, 2}, 0, none), "VKM113 scope bindings must be sorted and unique"},
        {"falling bindings", oneScope({3, 1}, 0, none), "VKM113 scope bindings must be sorted and unique"},
        {"range before order", oneScope({6, 1}, 0, none), "VKM106 scope binding: index 6 outside 0..5"},
        {"list cut after bad element", ByteBuilder{}.u32(1).u32(0).u32(3).u32(9).u32(1),
         "VKM101 scope section: truncated scope binding[2]"},
        {"binding count 100001", ByteBuilder{}.u32(1).u32(0).u32(100001), "VKM102 scope section: scope binding count exceeds 100000"},
        {"overlay count cut", ByteBuilder{}.u32(1).u32(0).u32(0), "VKM101 scope section: truncated scope overlay count"},
        {"overlay count 100001", oneScope({}, 100001, none), "VKM102 scope section: scope overlay count exceeds 100000"},
        {"overlay binding cut", oneScope({}, 1, ByteBuilder{0}), "VKM101 scope section: truncated overlay binding"},
        {"overlay binding out of range before tag", oneScope({}, 1, ByteBuilder{}.u32(4294967295u).u8(9)),
         "VKM106 overlay binding: index 4294967295 outside 0..5"},
        {"falling overlays", oneScope({}, 2, ByteBuilder{}.u32(1).u8(1).u32(0).u32(0).u8(1).u32(0)),
         "VKM113 scope overlays must be sorted and unique"},
        {"access tag 2", oneScope({}, 1, ByteBuilder{}.u32(1).u8(2)), "VKM113 unknown access tag"},
        {"lexical fallback 5 of 5", oneScope({}, 1, ByteBuilder{}.u32(1).u8(0).u32(5)),
         "VKM106 lexical fallback: index 5 outside 0..5"},
        {"global fallback 2 of 2", oneScope({}, 1, ByteBuilder{}.u32(1).u8(1).u32(2)),
         "VKM106 global fallback: index 2 outside 0..2"},
        {"trailing byte", ByteBuilder{}.u32(0).u8(0), "VKM105 scope section: trailing bytes"},
    };
    // Each case fails under the default bounds of 5 bindings and 2 globals; the name is printed if
    // it fails.
    for (const auto& c : cases) EXPECT_TRUE(failsWith(scopes(c.payload), c.expected)) << c.name;
    // With zero bindings, every binding index is out of range, including 0.
    EXPECT_TRUE(failsWith(scopes(oneScope({0}, 0, none), 0, 0), "VKM106 scope binding: index 0 outside 0..0"));
    // A global fallback is checked against the global count, here 0, while its binding 0 passes
    // against a binding count of 1.
    EXPECT_TRUE(failsWith(scopes(oneScope({}, 1, ByteBuilder{}.u32(0).u8(1).u32(0)), 1, 0),
                          "VKM106 global fallback: index 0 outside 0..0"));
}

}  // namespace
}  // namespace vesko::bytecode
