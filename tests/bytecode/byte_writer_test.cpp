// The appenders of the canonical encoding: exact bytes for each field form, always appended.
#include "bytecode/byte_writer.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace vesko::bytecode {
namespace {

// One appender call, together with the bytes it should add after whatever the output already
// holds.
struct AppendCase {
    const char* name;
    std::function<void(OutputList&)> write;
    OutputList expected;
};

TEST(ByteWriter, AppendsTheCanonicalFormOfEachField) {
    // The lists live outside the table because the lambdas that write them capture them by
    // reference.
    const std::vector<std::string> none;
    const std::vector<std::uint32_t> noInts;
    const std::vector<std::uint32_t> twoInts = {7, 300};
    const std::vector<std::string> twoTexts = {"a", ""};
    // Every number is big-endian, so 100000 is 00 01 86 A0 and 300 is 01 2C. A text's length
    // counts UTF-8 bytes, so é has length 2. An absent optional is the single byte 0, while a
    // present zero is 1 followed by four zero bytes.
    const AppendCase cases[] = {
        {"u16 section count", [](OutputList& o) { writeU16(o, 11); }, {0x00, 0x0B}},
        {"u16 max", [](OutputList& o) { writeU16(o, 65535); }, {0xFF, 0xFF}},
        {"u32 zero", [](OutputList& o) { writeU32(o, 0); }, {0, 0, 0, 0}},
        {"u32 count limit", [](OutputList& o) { writeU32(o, 100000); }, {0x00, 0x01, 0x86, 0xA0}},
        {"u32 max", [](OutputList& o) { writeU32(o, 4294967295u); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"empty text", [](OutputList& o) { writeText(o, ""); }, {0, 0, 0, 0}},
        {"ascii text", [](OutputList& o) { writeText(o, "abc"); }, {0, 0, 0, 3, 0x61, 0x62, 0x63}},
        {"two-byte character", [](OutputList& o) { writeText(o, "\u00E9"); }, {0, 0, 0, 2, 0xC3, 0xA9}},
        {"four-byte character", [](OutputList& o) { writeText(o, "\U0001F600"); },
         {0, 0, 0, 4, 0xF0, 0x9F, 0x98, 0x80}},
        {"empty text list", [&](OutputList& o) { writeTexts(o, none); }, {0, 0, 0, 0}},
        {"text list", [&](OutputList& o) { writeTexts(o, twoTexts); }, {0, 0, 0, 2, 0, 0, 0, 1, 0x61, 0, 0, 0, 0}},
        {"empty u32 list", [&](OutputList& o) { writeU32s(o, noInts); }, {0, 0, 0, 0}},
        {"u32 list", [&](OutputList& o) { writeU32s(o, twoInts); }, {0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 1, 0x2C}},
        {"empty raw", [](OutputList& o) { writeRaw(o, {}); }, {}},
        {"absent optional", [](OutputList& o) { writeOptionalU32(o, std::nullopt); }, {0}},
        {"present zero", [](OutputList& o) { writeOptionalU32(o, 0u); }, {1, 0, 0, 0, 0}},
    };
    for (const AppendCase& c : cases) {
        // The output starts with two bytes, so a writer that cleared or overwrote it instead of
        // appending would fail.
        OutputList output = {0x44, 0x52};
        c.write(output);
        OutputList expected = {0x44, 0x52};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(output, expected) << c.name;
    }
}

}  // namespace
}  // namespace vesko::bytecode
