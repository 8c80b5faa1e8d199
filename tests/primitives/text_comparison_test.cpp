/*
 * Runs compareChars and compareStrings over tables of rows and checks each result as rendered by
 * describe: #t or #f on success, or fail with the code and message. Each row gives the primitive
 * name, datum texts for the arguments, a relation word and whether case is ignored.
 */
#include "primitives/text_comparison.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "primitives/fresh_objects.hpp"
#include "test_values.hpp"

namespace vesko::primitives {
namespace {

using testing::describe;
using value::Value;

// One table row. The name is passed to the primitive and appears in its failure messages. relation
// is one of lt, le, eq, ge or gt, as the rows use them.
struct Case {
    const char* name;
    std::vector<std::string> arguments;  // datum texts
    const char* relation;
    bool insensitive;
    std::string expected;
};

void runCases(LeafCall (*compare)(std::span<const Value>, std::string_view, std::string_view, bool),
              const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Each row gets a fresh TestValues, so it reads its arguments with its own identity
        // counter and no row can affect another.
        testing::TestValues values;
        EXPECT_EQ(describe(compare(values.data(c.arguments), c.name, c.relation, c.insensitive)), c.expected)
            << c.name << " " << c.arguments.size();
    }
}

TEST(CompareChars, Table) {
    // A non-character still fails with E312 after the result is already decided, so every argument
    // is checked. char-ci matches Σ with σ but not ς with σ. Ａ sorting before 𐀀 shows that
    // characters are ordered by code point.
    runCases(compareChars, {
        {"char<?", {"#\\a"}, "lt", false, "fail E302 char<?: arity mismatch, expected at least 2, got 1"},
        {"char<?", {"#\\a", "#\\b", "#\\c"}, "lt", false, "#t"},
        {"char<?", {"#\\a", "#\\c", "#\\b"}, "lt", false, "#f"},
        {"char=?", {"#\\a", "#\\a", "#\\a"}, "eq", false, "#t"},
        {"char<=?", {"#\\a", "#\\a"}, "le", false, "#t"},
        {"char<?", {"#\\a", "#\\a"}, "lt", false, "#f"},
        {"char>?", {"#\\b", "1", "#\\a"}, "gt", false, "fail E312 char>?: character required"},
        {"char>?", {"#\\a", "#\\b", "1"}, "gt", false, "fail E312 char>?: character required"},
        {"char<?", {"#\\Z", "#\\a"}, "lt", false, "#t"},
        {"char-ci<?", {"#\\Z", "#\\a"}, "lt", true, "#f"},
        {"char-ci=?", {"#\\A", "#\\a"}, "eq", true, "#t"},
        {"char-ci=?", {"#\\Σ", "#\\σ"}, "eq", true, "#t"},
        {"char-ci=?", {"#\\ς", "#\\σ"}, "eq", true, "#f"},
        {"char>=?", {"#\\b", "#\\b", "#\\a"}, "ge", false, "#t"},
        {"char<?", {"#\\Ａ", "#\\𐀀"}, "lt", false, "#t"},
    });
}

TEST(CompareStrings, Table) {
    runCases(compareStrings, {
        {"string=?", {}, "eq", false, "fail E302 string=?: arity mismatch, expected at least 2, got 0"},
        {"string<?", {"5"}, "lt", false, "fail E302 string<?: arity mismatch, expected at least 2, got 1"},
        {"string<?", {"\"b\"", "\"a\"", "5"}, "lt", false, "fail E312 string<?: string required"},
        {"string<?", {"\"Z\"", "\"a\""}, "lt", false, "#t"},
        {"string-ci<?", {"\"Z\"", "\"a\""}, "lt", true, "#f"},
        {"string-ci=?", {"\"HELLO\"", "\"hello\""}, "eq", true, "#t"},
        {"string-ci=?", {"\"ß\"", "\"SS\""}, "eq", true, "#f"},
        {"string-ci=?", {"\"ΑΣ\"", "\"ασ\""}, "eq", true, "#f"},
        {"string-ci=?", {"\"ΑΣ\"", "\"ας\""}, "eq", true, "#t"},
        {"string<?", {"\"ab\"", "\"abc\""}, "lt", false, "#t"},
        {"string<?", {"\"\"", "\"a\""}, "lt", false, "#t"},
        {"string<=?", {"\"\"", "\"\""}, "le", false, "#t"},
        {"string=?", {"\"\"", "\"\""}, "eq", false, "#t"},
        {"string<?", {"\"\"", "\"\""}, "lt", false, "#f"},
        {"string<?", {"\"Ａ\"", "\"𐀀\""}, "lt", false, "#t"},
        {"string<?", {"\"\u007f\"", "\"é\""}, "lt", false, "#t"},
        {"string=?", {"\"é\"", "\"e\u0301\""}, "eq", false, "#f"},
        {"string>?", {"\"c\"", "\"b\"", "\"a\""}, "gt", false, "#t"},
        {"string>=?", {"\"c\"", "\"c\"", "\"d\""}, "ge", false, "#f"},
    });
}

}  // namespace
}  // namespace vesko::primitives
