// `inspect` end to end: the exact summary line for valid artifacts made by the fixture builder
// (and for the shipped sample), the exact failure line for invalid ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bytecode/constants.hpp"
#include "support/engine_process.hpp"
#include "support/fixture_programs.hpp"

namespace vesko::test {
namespace {

// Copies each byte into one char, with no encoding, so that artifacts can be written to the
// sandbox and compared with file contents as strings.
std::string textOf(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Built from the source file's own location, so the sample is found relative to the source tree
// rather than the working directory.
const std::filesystem::path samplePath = std::filesystem::path(__FILE__).parent_path() / "../../samples/sample.dxb";

// Each call uses a fresh sandbox, so runs share no files. The artifact is always written to the
// same relative path under fixtures and passed to `inspect --bytecode`.
ProcessRun inspect(const std::string& artifact) {
    EngineSandbox sandbox;
    sandbox.writeFile("fixtures/artifact.dxb", artifact);
    return sandbox.run({"inspect", "--bytecode", "fixtures/artifact.dxb"});
}

// A valid artifact must print exactly one line on stdout, nothing on stderr, and exit with status
// 0.
void expectSummary(const ProcessRun& run, const std::string& line) {
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(run.standardOutput, line + "\n");
    EXPECT_EQ(run.exitStatus, 0);
}

// Read in binary mode and compared byte for byte with what the fixture builder produces now, so
// any change to the builder shows up as a stale sample.
TEST(InspectSummary, TheShippedSampleIsTheSampleProgram) {
    std::ifstream file(samplePath, std::ios::binary);
    ASSERT_TRUE(file) << "missing " << samplePath;
    const std::string shipped((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(shipped, textOf(sampleProgram().bytes()))
        << "samples/sample.dxb is stale: regenerate it with make_sample_artifact";
}

// The expected line is one JSON object with its keys in byte order. Its counts and hashes are
// compared as whole text, so any change to the sample program changes this line.
TEST(InspectSummary, PrintsTheSummaryOfTheSample) {
    expectSummary(
        inspect(textOf(sampleProgram().bytes())),
        R"({"anchors":5,"bindings":0,"blocks":2,)"
        R"("bytecode_sha256":"07dbccf175fc470a881b703abbf254914c2aea76acf8c2da91720d2dbb39df38","constants":3,)"
        R"("core_ir_sha256":"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb","functions":0,"globals":2,)"
        R"("guards":0,"instructions":9,"producer":"dralix-kelp-bytecode/v1","profile":"dralix-profile-1.5",)"
        R"("requirements":0,"roots":2,"schema":"dralix.bytecode/v1","scopes":0,)"
        R"("source_sha256":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","strings":2,)"
        R"("verifier":"dralix.bytecode-verifier/v1"})");
}

// Every count is nonzero here, including bindings, functions, guards, requirements and scopes,
// which are all 0 in the sample.
TEST(InspectSummary, PrintsTheSummaryOfAnArtifactWithEveryTable) {
    expectSummary(
        inspect(textOf(everyTableProgram().bytes())),
        R"({"anchors":7,"bindings":5,"blocks":10,)"
        R"("bytecode_sha256":"a5df415d287a041fa1b1e33d6ac598d3244eb46c03bef7619aec36acaaf23097","constants":7,)"
        R"("core_ir_sha256":"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb","functions":2,"globals":2,)"
        R"("guards":1,"instructions":30,"producer":"dralix-kelp-bytecode/v1","profile":"dralix-profile-1.5",)"
        R"("requirements":1,"roots":4,"schema":"dralix.bytecode/v1","scopes":4,)"
        R"("source_sha256":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","strings":6,)"
        R"("verifier":"dralix.bytecode-verifier/v1"})");
}

// The name only labels failed expectations. The failure is the exact stderr text without its
// trailing newline.
struct RefusedArtifact {
    const char* name;
    std::string bytes;
    std::string failure;
};

// Apart from the byte-limit case, each invalid artifact is the sample with one change, so the
// expected failure comes from that change alone.
std::vector<RefusedArtifact> refusedArtifacts() {
    const std::vector<std::uint8_t> sample = sampleProgram().bytes();

    // Records are copied from the sample, edited, and written back with writeArtifact, so
    // everything else stays the sample's encoding.
    bytecode::Bytecode noncanonicalConstant = sampleProgram().record();
    noncanonicalConstant.constants[1] = "01";  // keeps the table sorted
    bytecode::Bytecode unreferencedString = sampleProgram().record();
    unreferencedString.strings.push_back("unused");
    // Only the requirement is added to a copy of the builder, so the sample's global table no
    // longer matches it and VKM109 is expected.
    ArtifactBuilder inputWithoutGlobal = sampleProgram();
    inputWithoutGlobal.requireExplicitInput();

    // The empty file fails at the first magic byte, and dropping the last byte truncates a section
    // payload. A file one byte over CANONICAL_BYTE_LIMIT reports the limit failure rather than any
    // content failure.
    return {
        {"empty file", "", "VKM101 bytecode envelope: truncated magic[0]"},
        {"one byte short", textOf(sample).substr(0, sample.size() - 1), "VKM101 truncated section payload"},
        {"one byte too many", textOf(sample) + '\0', "VKM105 bytecode envelope: trailing bytes"},
        {"over the byte limit", std::string(bytecode::CANONICAL_BYTE_LIMIT + 1, 'D'),
         "VKM102 canonical bytecode byte limit exceeded"},
        {"noncanonical constant", textOf(writeArtifact(noncanonicalConstant)), "VKM121 noncanonical datum: integer has a leading zero"},
        {"unreferenced string", textOf(writeArtifact(unreferencedString)),
         "VKM119 string table is not the exact referenced set"},
        {"explicit input without an input global", textOf(inputWithoutGlobal.bytes()),
         "VKM109 explicit-input requirement does not match the global table"},
    };
}

// Each invalid artifact must yield only its failure line on stderr, nothing on stdout, and exit
// status 1.
TEST(InspectSummary, PrintsTheFirstFailureOfAnInvalidArtifact) {
    for (const RefusedArtifact& artifact : refusedArtifacts()) {
        const ProcessRun run = inspect(artifact.bytes);
        EXPECT_EQ(run.standardError, artifact.failure + "\n") << artifact.name;
        EXPECT_EQ(run.standardOutput, "") << artifact.name;
        EXPECT_EQ(run.exitStatus, 1) << artifact.name;
    }
}

}  // namespace
}  // namespace vesko::test
