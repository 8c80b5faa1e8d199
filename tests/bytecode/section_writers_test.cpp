// Section payloads in canonical form: exact bytes for the rows whose layout has choices (labels,
// optional fields, access tags), and the lookup of a user label's string position.
#include "bytecode/section_writers.hpp"

#include <gtest/gtest.h>

#include "bytecode/constants.hpp"

namespace vesko::bytecode {
namespace {

using Writer = void (*)(OutputList&, const Bytecode&);

// Runs one section writer on a fresh output list.
OutputList payload(Writer writer, const Bytecode& bytecode) {
    OutputList output;
    writer(output, bytecode);
    return output;
}

// The payload without its leading u32 count.
OutputList rows(Writer writer, const Bytecode& bytecode) {
    // Drops the first four bytes. This assumes the writer always writes its count, which the
    // empty-table test shows for each table writer.
    OutputList output = payload(writer, bytecode);
    return OutputList(output.begin() + 4, output.end());
}

// For an empty record, each table writer emits only a big-endian u32 count of zero. The string
// writer takes its list directly rather than a record.
TEST(SectionWriters, EmptyTablesAreACountOfZero) {
    const Bytecode empty;
    for (Writer writer : {anchorSection, bindingSection, globalSection, scopeSection, functionSection, guardSection,
                          blockSection, rootSection}) {
        EXPECT_EQ(payload(writer, empty), (OutputList{0, 0, 0, 0}));
    }
    OutputList texts;
    stringSection(texts, {});
    EXPECT_EQ(texts, (OutputList{0, 0, 0, 0}));
}

// The identity payload holds fixed texts, the two digests and then the requirements. With none it
// is 458 bytes and ends in four zero bytes.
TEST(SectionWriters, IdentityHoldsTheFixedTextsThenTheRecordsDigests) {
    Bytecode bytecode;
    bytecode.sourceSha256 = std::string(64, '1');
    bytecode.coreIrSha256 = std::string(64, '2');
    const OutputList plain = payload(identitySection, bytecode);
    EXPECT_EQ(plain.size(), 458u);
    EXPECT_EQ(OutputList(plain.begin(), plain.begin() + 4), (OutputList{0, 0, 0, 18}));
    EXPECT_EQ(OutputList(plain.end() - 4, plain.end()), (OutputList{0, 0, 0, 0}));
    const std::string text(plain.begin(), plain.end());
    EXPECT_NE(text.find(REGISTRY_DIGEST), std::string::npos);
    // Each digest is preceded by its big-endian length 0x40, which is 64 and matches the
    // 64-character texts. The source digest comes immediately before the core IR digest.
    EXPECT_NE(text.find(std::string("\0\0\0\x40", 4) + bytecode.sourceSha256 + std::string("\0\0\0\x40", 4) +
                        bytecode.coreIrSha256),
              std::string::npos);

    bytecode.requirements = {std::string(EXPLICIT_INPUT_REQUIREMENT)};
    // A single requirement adds 18 bytes, from 458 to 476.
    EXPECT_EQ(payload(identitySection, bytecode).size(), 476u);
}

TEST(SectionWriters, BindingLabelsAreTaggedAndUserLabelsBecomeStringPositions) {
    Bytecode bytecode;
    bytecode.strings = {"a", "b", "c", "d", "e", "x"};
    bytecode.bindings = {{0, UserLabel{"x"}}, {3, TempLabel{7}}, {1, UserLabel{"missing"}}};
    // Each row has a u32 id, a tag byte (0 for user, 1 for temporary) and a u32. The user label
    // "x" becomes its string position 5, temporary 7 is written as is, and a label with no string
    // becomes 0xFFFFFFFF.
    EXPECT_EQ(rows(bindingSection, bytecode), (OutputList{0, 0, 0, 0, 0, 0, 0, 0, 5,  //
                                                          0, 0, 0, 3, 1, 0, 0, 0, 7,  //
                                                          0, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(SectionWriters, ARepeatedStringTextTakesItsLastPosition) {
    Bytecode bytecode;
    bytecode.strings = {"p", "q", "t", "r", "s", "u", "t"};
    bytecode.bindings = {{0, UserLabel{"t"}}};
    // "t" sits at both 2 and 6, and the row takes 6.
    EXPECT_EQ(rows(bindingSection, bytecode), (OutputList{0, 0, 0, 0, 0, 0, 0, 0, 6}));
}

// A sorted table without repeats is searched in place, any other one through a map: both must
// name the same position for every text, present or not, at either end, beside a prefix, and
// whether or not a label names the text after the previous label's.
TEST(SectionWriters, SortedAndUnsortedStringTablesGiveTheSamePositions) {
    // The é is written as its UTF-8 bytes, which sort after "b" and before "z" in byte order.
    const std::vector<std::string> sorted = {"", "a", "ab", "b", "m\xC3\xA9", "z"};
    std::vector<std::string> unsorted = sorted;
    unsorted.push_back("c");  // out of order: the map is used
    Bytecode bytecode;
    std::uint32_t id = 0;
    // The labels include repeats, texts that are missing, texts on either side of table entries,
    // and texts that are prefixes of others.
    for (const char* text : {"", "a", "ab", "ab", "aa", "abc", "b", "a", "m\xC3\xA9", "m", "z", "zz", "\xFF", "z"}) {
        bytecode.bindings.push_back({id++, UserLabel{text}});
    }
    bytecode.strings = sorted;
    const OutputList bySearch = rows(bindingSection, bytecode);
    bytecode.strings = unsorted;
    EXPECT_EQ(bySearch, rows(bindingSection, bytecode));
    // Rows are 9 bytes each, so byte 35 is the last byte of the fourth row, the low byte of the
    // position of "ab", which is 2.
    EXPECT_EQ(bySearch[4 * 9 - 1], 2);  // the repeated "ab"
    // Byte 44 is the last byte of the fifth row; "aa" has no position, so its u32 is 0xFFFFFFFF.
    EXPECT_EQ(bySearch[5 * 9 - 1], 0xFF);  // "aa" is missing
}

TEST(SectionWriters, GlobalsWriteTheirInitialPrimitiveAsAnOptional) {
    Bytecode bytecode;
    // A missing primitive is written as a presence byte of 0 alone. 203 is written as presence 1
    // and then the u32 0xCB.
    bytecode.globals = {{1, 4, std::nullopt}, {1, 4, 203}};
    EXPECT_EQ(rows(globalSection, bytecode), (OutputList{0, 0, 0, 1, 0, 0, 0, 4, 0,  //
                                                         0, 0, 0, 1, 0, 0, 0, 4, 1, 0, 0, 0, 0xCB}));
}

TEST(SectionWriters, ScopesWriteBindingsThenTaggedOverlays) {
    Bytecode bytecode;
    // A scope row is id, binding count and bindings, overlay count, and then for each overlay its
    // binding, a tag byte (1 for global, 0 for lexical) and its u32 index.
    bytecode.scopes = {{3, {0, 1}, {{1, GlobalAccess{2}}}}, {4, {}, {{1, LexicalAccess{0}}}}};
    EXPECT_EQ(rows(scopeSection, bytecode), (OutputList{0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1,  //
                                                        0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 2,           //
                                                        0, 0, 0, 4, 0, 0, 0, 0,                          //
                                                        0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(SectionWriters, FunctionsAndGuardsWriteTheirOptionalFields) {
    Bytecode bytecode;
    // Optional fields are written as a presence byte followed by a u32 only when present. Lists
    // are written as a count followed by their elements, so the empty list is a lone zero count.
    bytecode.functions = {{0, 1, {2}, std::nullopt, {}, 3}, {1, 1, {}, 5, {6, 7}, 8}};
    EXPECT_EQ(rows(functionSection, bytecode),
              (OutputList{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3,  //
                          0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5,                          //
                          0, 0, 0, 2, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 8}));

    // Each guard's list holds pairs, written as two u32 values per element, and its trailing
    // optional follows the same presence rule.
    bytecode.guards = {{0, 1, 2, 3, {}, std::nullopt}, {1, 1, 2, 4, {{5, 6}}, 7}};
    EXPECT_EQ(rows(guardSection, bytecode),
              (OutputList{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0,  //
                          0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 4,                 //
                          0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 6, 1, 0, 0, 0, 7}));
}

TEST(SectionWriters, BlocksWriteIdRoleCountAndInstructions) {
    Bytecode bytecode;
    bytecode.blocks = {{0, FunctionRole{0}, {{0, Op{Opcode::ReturnOp, 0, {}}}}}};
    // The row is id 0, a role tag byte with its u32 function index, a u32 instruction count of 1,
    // and then the instruction's five bytes.
    EXPECT_EQ(rows(blockSection, bytecode), (OutputList{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0x16, 0, 0, 0, 0}));
}

// The writers neither sort nor deduplicate: repeated roots and descending anchors come out in the
// order stored.
TEST(SectionWriters, RootsAndAnchorsKeepTheirStoredOrder) {
    Bytecode bytecode;
    bytecode.roots = {2, 0, 2};
    EXPECT_EQ(payload(rootSection, bytecode), (OutputList{0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2}));
    bytecode.anchors = {{3, 1}, {1, 2}};
    EXPECT_EQ(rows(anchorSection, bytecode), (OutputList{0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2}));
}

}  // namespace
}  // namespace vesko::bytecode
