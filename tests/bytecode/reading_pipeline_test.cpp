// The reading pipeline: which artifacts it accepts, what the record then holds, and which failure
// wins when an artifact has several faults.
#include "bytecode/reading_pipeline.hpp"

#include <gtest/gtest.h>

#include "bytecode/artifact_hash.hpp"
#include "bytecode/artifact_summary.hpp"
#include "bytecode/canonical_writer.hpp"
#include "bytecode/constants.hpp"
#include "bytecode/module_setup.hpp"
#include "support/fixture_programs.hpp"
#include "value/datum_reader.hpp"

namespace vesko::bytecode {
namespace {

using test::ArtifactBuilder;

// Fixture for the reading tests. Its suite setup initializes the bytecode module before any test
// reads, and its two helpers turn results into plain strings so each test can name the exact
// failure that wins.
class ReadingPipeline : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A static local is initialized only once per process, so the module initialization runs a
        // single time even if the suite is set up again, as in repeated runs.
        static const bool initialized = (initializeBytecodeModule(), true);
        (void)initialized;
    }

    // Collapses a read into one string, "accepted" on success and the error text otherwise. An
    // unexpected acceptance then shows up as an ordinary mismatch rather than as a crash on
    // error().
    static std::string failureOf(const std::vector<std::uint8_t>& bytes) {
        auto result = readAndVerifyBytecode(bytes);
        return result ? std::string("accepted") : result.error();
    }

    // Gives the datum parser's own error for a text, so a test can expect the reader to pass that
    // error on unchanged. It calls error() without checking, so it only suits texts the parser
    // rejects.
    static std::string datumFailure(std::string_view text) { return value::parseCanonicalDatum(text).error(); }
};

// For both fixtures, the read record must equal the builder's record plus the input bytes and
// their hash. Writing that record canonically must also give back the input byte for byte.
TEST_F(ReadingPipeline, AcceptsAFixtureAndKeepsItsTablesBytesAndHash) {
    for (const ArtifactBuilder& artifact : {test::sampleProgram(), test::everyTableProgram()}) {
        const std::vector<std::uint8_t> bytes = artifact.bytes();
        auto read = readAndVerifyBytecode(bytes);
        ASSERT_TRUE(read) << read.error();
        Bytecode expected = artifact.record();
        // The reader fills these two fields from its input, so the expected record takes them from
        // the same bytes.
        expected.canonicalBytes = bytes;
        expected.bytecodeSha256 = bytecodeHash(bytes);
        EXPECT_EQ(*read, expected);
        EXPECT_EQ(canonicalBytecode(*read), bytes);
    }
}

TEST_F(ReadingPipeline, SummaryCountsEveryTableAndAllInstructions) {
    const std::vector<std::uint8_t> bytes = test::everyTableProgram().bytes();
    auto read = readAndVerifyBytecode(bytes);
    ASSERT_TRUE(read) << read.error();
    const BytecodeSummary summary = summarize(*read);
    // Each count must match the everyTableProgram fixture table by table; the instruction count is
    // a single total for the whole program.
    EXPECT_EQ(summary, (BytecodeSummary{
                           .schema = "dralix.bytecode/v1",
                           .profile = "dralix-profile-1.5",
                           .producer = "dralix-kelp-bytecode/v1",
                           .verifier = "dralix.bytecode-verifier/v1",
                           .bytecode_sha256 = bytecodeHash(bytes),
                           .source_sha256 = std::string(64, 'a'),
                           .core_ir_sha256 = std::string(64, 'b'),
                           .requirements = 1,
                           .strings = 6,
                           .constants = 7,
                           .anchors = 7,
                           .bindings = 5,
                           .globals = 2,
                           .scopes = 4,
                           .functions = 2,
                           .guards = 1,
                           .blocks = 10,
                           .roots = 4,
                           .instructions = 30,
                       }));
}

// The size limit is checked before any content: one byte over the limit is refused with VKM102
// even though the bytes begin as a valid program.
TEST_F(ReadingPipeline, RefusesBeyondTheByteLimitWhateverTheBytes) {
    std::vector<std::uint8_t> bytes = test::sampleProgram().bytes();
    // resize pads with zero bytes after the program, so the contents past the sample stay the same
    // in both reads.
    bytes.resize(CANONICAL_BYTE_LIMIT + 1);
    EXPECT_EQ(failureOf(bytes), "VKM102 canonical bytecode byte limit exceeded");
    // At the limit itself the contents decide: here the trailing filler after the last section.
    bytes.resize(CANONICAL_BYTE_LIMIT);
    EXPECT_EQ(failureOf(bytes), "VKM105 bytecode envelope: trailing bytes");
}

TEST_F(ReadingPipeline, EmptyInputIsRefusedByTheEnvelope) {
    // Only the seven-character prefix, code plus space, is compared, so the envelope's message
    // wording is left free.
    EXPECT_EQ(failureOf({}).substr(0, 7), "VKM101 ");
}

// Two constants are bad and the anchor section is bad too, yet only the first constant in table
// order is reported. Its error is exactly the parser's error for "".
TEST_F(ReadingPipeline, ConstantsAreCheckedInOrderBeforeLaterSections) {
    Bytecode record = test::sampleProgram().record();
    record.constants = {"", " 1", "2"};  // two noncanonical texts, in table order
    record.anchors.push_back({0, 0});    // and a malformed later section
    // Since the expected error is the one for "", the constant " 1" and the anchor row are never
    // reached.
    EXPECT_EQ(failureOf(test::writeArtifact(record)), datumFailure(""));

    // A broken envelope is reported before any constant is looked at.
    std::vector<std::uint8_t> bytes = test::writeArtifact(record);
    // Flipping every bit of the first byte makes the envelope fail with VKM107, ahead of the
    // constant errors.
    bytes[0] ^= 0xFF;
    EXPECT_EQ(failureOf(bytes).substr(0, 7), "VKM107 ");
}

// Pairs of faults show the order of the checks: the reference check runs first, then the operand
// check, then the structure check. The first one to fail is the one reported.
TEST_F(ReadingPipeline, VerifiersRunInOrderReferencesOperandsStructure) {
    const Bytecode valid = test::sampleProgram().record();
    Bytecode badOperand = valid;
    badOperand.blocks[1].instructions[1].op.operand = 99;  // a constant index out of range
    EXPECT_EQ(failureOf(test::writeArtifact(badOperand)), "VKM106 constant operand: index 99 outside 0..3");

    Bytecode badReferenceToo = badOperand;
    badReferenceToo.roots = {1, 0};  // each root's block now has the other's root index
    // The reference failure wins even though the operand 99 is still out of range, so the
    // reference verifier runs first.
    EXPECT_EQ(failureOf(test::writeArtifact(badReferenceToo)), "VKM116 root block role mismatch");

    Bytecode badStructure = valid;
    badStructure.blocks[0].instructions.pop_back();  // falls off the end without a return
    // The last instruction is swapped for a discard, so block 0 no longer ends in a return or tail
    // call.
    badStructure.blocks[0].instructions.push_back({0, Op{Opcode::DiscardOp, 0, {}}});
    EXPECT_EQ(failureOf(test::writeArtifact(badStructure)),
              "VKM118 block falls through without a return or tail call");

    Bytecode badStructureAndOperand = badStructure;
    badStructureAndOperand.blocks[1].instructions[1].op.operand = 99;
    // With both faults present the operand error wins, so operands are checked before structure.
    EXPECT_EQ(failureOf(test::writeArtifact(badStructureAndOperand)), "VKM106 constant operand: index 99 outside 0..3");
}

// Two reads of the same bytes must give equal records, so no state carries over from one read to
// the next.
TEST_F(ReadingPipeline, ReadingTwiceGivesEqualRecords) {
    const std::vector<std::uint8_t> bytes = test::everyTableProgram().bytes();
    auto first = readAndVerifyBytecode(bytes);
    auto second = readAndVerifyBytecode(bytes);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
}

}  // namespace
}  // namespace vesko::bytecode
