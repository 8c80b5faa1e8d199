/*
 * Tests stringify, which writes a JsonValue as compact JSON text with record members sorted by the
 * bytes of their keys. It escapes only the quote, the backslash and control characters, and
 * accepts 128 nested containers but not 129. A refused value gives an error text that names the
 * kind of error, the path of the offending value from `$`, and the reason.
 */
#include "main/json_text.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace vesko::cli {
namespace {

using Array = JsonValue::Array;
using Record = JsonValue::Record;

// `depth` arrays around `innermost`.
JsonValue nested(int depth, JsonValue innermost) {
    // With depth 0 the innermost value comes back unchanged; depth 3 around 1 gives `[[[1]]]`.
    JsonValue value = std::move(innermost);
    for (int i = 0; i < depth; ++i) value = Array{std::move(value)};
    return value;
}

// A count of 0 or less gives the empty string.
std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Keys are ordered by raw bytes: "0" (0x30) < "B" (0x42) < "_" (0x5F) < "a" (0x61), a prefix such
// as "a" precedes "ab", and é's lead byte 0xC3 sorts after "z" (0x7A). An empty optional string is
// written as null.
TEST(JsonText, WritesCompactTextWithMembersInByteOrder) {
    const struct {
        JsonValue value;
        const char* text;
    } cases[] = {
        {Record{{"b", 1}, {"a", "x"}, {"c", Array{}}, {"d", std::optional<std::string>()}},
         R"({"a":"x","b":1,"c":[],"d":null})"},
        {Record{{"b", 1}, {"ab", 2}, {"a", 3}}, R"({"a":3,"ab":2,"b":1})"},
        {Record{{"a", 1}, {"B", 2}, {"_", 3}, {"0", 4}}, R"({"0":4,"B":2,"_":3,"a":1})"},
        {Record{{"stdout", 1}, {"steps_used", 2}, {"peak_control_frames", 3}, {"output_bytes", 4}},
         R"({"output_bytes":4,"peak_control_frames":3,"stdout":1,"steps_used":2})"},
        {Record{{"\xc3\xa9", 1}, {"z", 2}}, "{\"z\":2,\"\xc3\xa9\":1}"},
        {Record{}, "{}"},
        {Array{}, "[]"},
        {"", R"("")"},
        {std::optional<std::string>("t"), R"("t")"},
        {Array{1, -2, true, false, nullptr}, "[1,-2,true,false,null]"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {Record{{"n", Record{{"y", 0}, {"x", Array{"a"}}}}}, R"({"n":{"x":["a"],"y":0}})"},
    };
    for (const auto& c : cases) EXPECT_EQ(stringify(c.value), c.text) << c.text;
}

TEST(JsonText, EscapesOnlyQuoteBackslashAndControlCharacters) {
    const struct {
        const char* text;
        const char* json;
    } cases[] = {
        {"\t\n\"\\", R"("\t\n\"\\")"},
        {"\r", R"("\r")"},
        {"\x01", R"("\u0001")"},
        {"\b\f", R"("\u0008\u000c")"},
        {"\x1f", R"("\u001f")"},
        {"/", R"("/")"},
        {"\x7f", "\"\x7f\""},
        {"\xc3\xa9", "\"\xc3\xa9\""},
        {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
        {"\xe2\x80\xa8", "\"\xe2\x80\xa8\""},
    };
    for (const auto& c : cases) EXPECT_EQ(stringify(JsonValue(c.text)), c.json) << c.json;
    EXPECT_EQ(stringify(JsonValue(std::string("a\0b", 3))), R"("a\u0000b")");
}

// The error path is the location of the innermost scalar: `$` followed by one `[0]` for each of
// the 129 enclosing arrays.
TEST(JsonText, LimitsNestingTo128Containers) {
    EXPECT_EQ(stringify(nested(128, 1)), repeated("[", 128) + "1" + repeated("]", 128));
    EXPECT_EQ(stringify(nested(128, Array{})), repeated("[", 129) + repeated("]", 129));  // innermost at depth 128
    EXPECT_EQ(stringify(nested(129, 1)),
              std::unexpected("JSON_LIMIT: $" + repeated("[0]", 129) + ": structure exceeds the JSON.stringify depth limit"));
}

// The path uses `[index]` for array elements and `.key` for record members. 1.0 is refused just
// like 0.5, so the float type, not the value, decides.
TEST(JsonText, RefusesFloatsWithTheirPath) {
    EXPECT_EQ(stringify(Array{1, 2, 0.5}),
              std::unexpected(std::string("JSON_UNSUPPORTED: $[2]: float is not supported by JSON.stringify v1")));
    EXPECT_EQ(stringify(Record{{"a", Record{{"b", 1.0}}}}),
              std::unexpected(std::string("JSON_UNSUPPORTED: $.a.b: float is not supported by JSON.stringify v1")));
}

}  // namespace
}  // namespace vesko::cli
