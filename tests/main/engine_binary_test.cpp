// End-to-end: the real engine binary in a fresh directory, with exit status, standard output and
// standard error compared byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/engine_process.hpp"
#include "support/fixture_programs.hpp"
#include "value/datum_reader.hpp"

namespace {

using vesko::test::EngineSandbox;
using vesko::test::ProcessRun;
using vesko::test::StandardInput;
using Args = std::vector<std::string>;

// The message given when the arguments do not select exactly one known command.
const std::string usage = "VKM001 usage: dralix-vesko-vm provider-run|inspect|run-local\n";
// What the bytecode reader says of the fixture "artifact": the file was read and handed on.
const std::string notAnArtifact = "VKM107 bytecode magic or format version mismatch\n";
// What a command reports once every step before its service has passed.
const std::string runPending = "run-local is not available yet\n";
// Like runPending, this is reached only after every earlier check passes, and the cases expect it
// with exit status 1.
const std::string providerPending = "provider-run is not available yet\n";

// The five identity options that provider-run requires, in the order it checks them. Tests pass
// leading prefixes of this list to expose each missing one in turn.
const Args actualOptions = {"--actual-provider-manifest-sha256=m", "--actual-vesko-artifact-sha256=v",
                            "--actual-executable-sha256=e", "--actual-target=t", "--actual-host=h"};

Args concat(Args head, const Args& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Every failure: status 1, nothing on standard output, exactly the expected line on standard error.
void expectFailure(const ProcessRun& run, const std::string& standardError, const std::string& label) {
    EXPECT_EQ(run.exitStatus, 1) << label;
    EXPECT_EQ(run.standardOutput, "") << label;
    EXPECT_EQ(run.standardError, standardError) << label;
}

// Each test gets its own sandbox. SetUp writes fixtures/a.bin with text that is not an artifact,
// an empty JSON request, a datum input file, and sample.bin holding a real program's bytes.
class EngineCommands : public ::testing::Test {
protected:
    void SetUp() override {
        sandbox.writeFile("fixtures/a.bin", "artifact");
        sandbox.writeFile("fixtures/r.json", "{}");
        sandbox.writeFile("fixtures/in.txt", "(1 2)");
        const std::vector<std::uint8_t> sample = vesko::test::sampleProgram().bytes();
        sandbox.writeFile("fixtures/sample.bin", std::string(sample.begin(), sample.end()));
    }
    EngineSandbox sandbox;
};

// Exactly one positional argument must equal a command name byte for byte. No command, two
// commands, a different letter case, a trailing space, a command swallowed as an option's value,
// or one after "--" all give the usage line. Each command then checks options and reads files in a
// fixed order. Every case expects only the first failure, so a later fault in the same arguments
// proves its check comes later.
TEST_F(EngineCommands, SelectsTheCommandAndReadsOptionsAndFilesInOrder) {
    // The byte reader used for --bytecode reports a system error text, while the text reader used
    // for --input and --request reports "cannot open ... not found".
    const std::string missingFile = "No such file or directory (os error 2)\n";
    // For provider-run, --request and --bytecode are required first. The --input file is then
    // opened before the request file, and the request before the bytecode. Only after that are the
    // five identities checked. An empty "--actual-host=" still counts as given, and a.bin's
    // contents do not stop the command.
    const struct {
        Args args;
        std::string standardError;
    } cases[] = {
        {{}, usage},
        {{"inspect", "run-local", "--bytecode", "fixtures/a.bin"}, usage},
        {{"INSPECT", "--bytecode", "fixtures/a.bin"}, usage},
        {{"inspect ", "--bytecode", "fixtures/a.bin"}, usage},
        {{"", "--bytecode", "fixtures/a.bin"}, usage},
        {{"--input", "inspect", "--bytecode", "fixtures/a.bin"}, usage},
        {{"inspect", "--", "--bytecode", "fixtures/a.bin"}, usage},
        {{"--unknown", "inspect"}, usage},
        // inspect
        {{"inspect"}, "VKM001 missing required option --bytecode\n"},
        {{"inspect", "--bytecode"}, "VKM001 missing required option --bytecode\n"},
        {{"inspect", "--bytecode", "fixtures/gone.bin"}, missingFile},
        {{"--bytecode", "fixtures/a.bin", "inspect"}, notAnArtifact},
        {{"inspect", "--bytecode=fixtures/a.bin", "--bytecode", "fixtures/gone.bin"}, notAnArtifact},
        {{"inspect", "--bytecode", "fixtures/gone.bin", "--bytecode=fixtures/a.bin"}, missingFile},
        {{"inspect", "--bytecode", "fixtures/a.bin", "--input=(", "--output-bytes=x", "--request"}, notAnArtifact},
        // run-local: the artifact comes before the input and the limits
        {{"run-local", "--machine-transitions=x"}, "VKM001 missing required option --bytecode\n"},
        {{"run-local", "--bytecode", "fixtures/gone.bin", "--input=(", "--control-frames=-1"}, missingFile},
        {{"run-local", "--bytecode", "fixtures/a.bin", "--input=(", "--control-frames=-1"}, notAnArtifact},
        // provider-run: both paths, then input, request and artifact files, then the five identities
        {concat({"provider-run", "--bytecode", "fixtures/a.bin"}, actualOptions),
         "VKM001 missing required option --request\n"},
        {concat({"provider-run", "--request", "fixtures/gone.json"}, actualOptions),
         "VKM001 missing required option --bytecode\n"},
        {{"provider-run", "--request", "fixtures/gone.json", "--bytecode", "fixtures/gone.bin", "--input",
          "fixtures/gone.txt"},
         "cannot open `fixtures/gone.txt`: not found\n"},
        {{"provider-run", "--request", "fixtures/gone.json", "--bytecode", "fixtures/gone.bin", "--input",
          "fixtures/in.txt"},
         "cannot open `fixtures/gone.json`: not found\n"},
        {{"provider-run", "--request", "fixtures/r.json", "--bytecode", "fixtures/gone.bin"}, missingFile},
        {{"provider-run", "--request", "fixtures/r.json", "--bytecode", "fixtures/a.bin", "--input", "-5"},
         "VKM001 missing required option --actual-provider-manifest-sha256\n"},
        {concat({"provider-run", "--request", "fixtures/r.json", "--bytecode", "fixtures/a.bin"},
                Args(actualOptions.begin(), actualOptions.begin() + 1)),
         "VKM001 missing required option --actual-vesko-artifact-sha256\n"},
        {concat({"provider-run", "--request", "fixtures/r.json", "--bytecode", "fixtures/a.bin"},
                Args(actualOptions.begin(), actualOptions.begin() + 2)),
         "VKM001 missing required option --actual-executable-sha256\n"},
        {concat({"provider-run", "--request", "fixtures/r.json", "--bytecode", "fixtures/a.bin"},
                Args(actualOptions.begin(), actualOptions.begin() + 3)),
         "VKM001 missing required option --actual-target\n"},
        {concat({"provider-run", "--request", "fixtures/r.json", "--bytecode", "fixtures/a.bin"},
                Args(actualOptions.begin(), actualOptions.begin() + 4)),
         "VKM001 missing required option --actual-host\n"},
        {{"provider-run", "--request", "fixtures/gone.json", "--bytecode", "fixtures/a.bin"},
         "cannot open `fixtures/gone.json`: not found\n"},
        {concat({"provider-run", "--request", "fixtures/r.json", "--bytecode", "fixtures/a.bin", "--input",
                 "fixtures/in.txt"},
                actualOptions),
         providerPending},
        {concat({"provider-run", "--request", "fixtures/r.json", "--bytecode", "fixtures/a.bin", "--actual-host="},
                Args(actualOptions.begin(), actualOptions.begin() + 4)),
         providerPending},
    };
    // Every case ends in failure, including the two that reach providerPending, because the
    // pending message is also an error.
    for (const auto& c : cases) {
        expectFailure(sandbox.run(c.args), c.standardError, ::testing::PrintToString(c.args));
    }
}

// On the valid sample program, run-local parses --input as a canonical datum, then reads
// --machine-transitions, --output-bytes and --control-frames in that order. Each case breaks two
// of these so that only the earlier message appears. A separate value that starts with a dash
// counts as absent, and an inline "-5" is an acceptable datum.
TEST_F(EngineCommands, RunLocalReadsTheInputBeforeTheLimitsInTheirOrder) {
    // Asks the datum parser for its own message on the same text, so the expected line follows its
    // wording.
    const auto datumFailure = [](std::string_view text) { return vesko::value::parseCanonicalDatum(text).error() + "\n"; };
    const Args sample = {"run-local", "--bytecode", "fixtures/sample.bin"};
    const struct {
        Args options;
        std::string standardError;
    } cases[] = {
        {{}, runPending},
        {{"--input=(1 2)", "--machine-transitions=18446744073709551616", "--output-bytes=0", "--control-frames=0"},
         runPending},
        {{"--input", "-5", "--output-bytes", "-5"}, runPending},
        {{"--input"}, runPending},
        {{"--input=", "--machine-transitions=x"}, datumFailure("")},
        {{"--input=(1  2)", "--machine-transitions=x"}, datumFailure("(1  2)")},
        {{"--input=-5", "--machine-transitions=x"}, "VKM001 --machine-transitions must be a canonical decimal integer\n"},
        {{"--machine-transitions=-1", "--output-bytes=x"}, "VKM001 --machine-transitions must be nonnegative\n"},
        {{"--machine-transitions= +7 ", "--output-bytes=x"}, "VKM001 --output-bytes must be an integer\n"},
        {{"--output-bytes=-1", "--control-frames=x"}, "VKM001 --output-bytes must be nonnegative\n"},
        {{"--control-frames=x"}, "VKM001 --control-frames must be an integer\n"},
        {{"--control-frames=-1"}, "VKM001 --control-frames must be nonnegative\n"},
    };
    for (const auto& c : cases) {
        const Args args = concat(sample, c.options);
        expectFailure(sandbox.run(args), c.standardError, ::testing::PrintToString(args));
    }
}

// Both argument lists must print the same single JSON line with status 0. Option order does not
// matter, and "--request" gets no value because the next argument starts with "--". Options that
// inspect does not use are not checked, and standard input is ignored.
TEST_F(EngineCommands, InspectPrintsOneJsonLine) {
    for (const Args& args : {Args{"inspect", "--bytecode", "fixtures/sample.bin"},
                             Args{"--request", "--bytecode=fixtures/sample.bin", "inspect", "--output-bytes=x"}}) {
        const ProcessRun run = sandbox.run(args, StandardInput::of("anything"));
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.standardError, "");
        // On failure, ASSERT returns from the test and prints the output, so the later checks
        // never run on unrelated text.
        ASSERT_TRUE(run.standardOutput.starts_with("{\"anchors\":")) << run.standardOutput;
        EXPECT_TRUE(run.standardOutput.ends_with("\"verifier\":\"dralix.bytecode-verifier/v1\"}\n"));
        // Together with the suffix check, a count of one means the output is exactly one line
        // ending in a newline.
        EXPECT_EQ(std::ranges::count(run.standardOutput, '\n'), 1);
    }
}

// The JSON line is the only result: when it cannot be written the command fails instead.
TEST_F(EngineCommands, AFailedWriteOfTheResultIsAFailure) {
    const struct {
        const char* redirection;
        const char* standardError;
    } cases[] = {
        {">/dev/full", "cannot write standard output: No space left on device (os error 28)\n"},
        {">&-", "cannot write standard output: Bad file descriptor (os error 9)\n"},
    };
    // Runs the engine through /bin/sh so the redirection applies to it: exec replaces the shell,
    // and the engine path arrives as $0. /dev/full makes every write fail, while ">&-" closes
    // standard output.
    for (const auto& c : cases) {
        const ProcessRun run = vesko::test::runProcess(
            {"/bin/sh", "-c", std::string("exec \"$0\" inspect --bytecode fixtures/sample.bin ") + c.redirection,
             sandbox.engine().string()},
            sandbox.root());
        // The engine exits with 1 and the write error even though the result itself was produced.
        EXPECT_EQ(run.exitStatus, 1) << c.redirection;
        EXPECT_EQ(run.standardError, c.standardError);
    }
}

// Reading a file as text (the `--input` file of provider-run) and as bytes (the artifact of
// inspect), from every kind of path.
class FileAccess : public EngineCommands {
protected:
    // Adds an empty file, a file whose one byte is not UTF-8, a nested file, and files outside
    // fixtures at the root and under out. It also adds symbolic links that stay in fixtures, leave
    // it by a relative path, point at an absolute path, or point at nothing.
    void SetUp() override {
        EngineCommands::SetUp();
        sandbox.writeFile("fixtures/empty", "");
        sandbox.writeFile("fixtures/ff.bin", "\xff");
        sandbox.writeFile("fixtures/sub/deep.txt", "deep");
        sandbox.writeFile("outside.txt", "outside");
        sandbox.writeFile("out/o.txt", "out");
        sandbox.makeSymlink("r.json", "fixtures/link-in");
        sandbox.makeSymlink("../outside.txt", "fixtures/link-root");
        sandbox.makeSymlink("../out/o.txt", "fixtures/link-out");
        sandbox.makeSymlink("/etc/passwd", "fixtures/link-abs");
        sandbox.makeSymlink("nothing-here", "fixtures/dangling");
    }

    // The standard-error line of reading `path` as text; "ok" when the read succeeded.
    std::string readText(const std::string& path) {
        // With every identity given, provider-run reaches providerPending only after it has read
        // all its files, including the --input file, so that message means the read succeeded.
        const ProcessRun run = sandbox.run(concat(
            {"provider-run", "--request", "fixtures/r.json", "--bytecode", "fixtures/a.bin", "--input", path},
            actualOptions));
        EXPECT_EQ(run.standardOutput, "");
        return run.standardError == providerPending ? "ok" : run.standardError;
    }

    std::string readBytes(const std::string& path) {
        const ProcessRun run = sandbox.run({"inspect", "--bytecode", path});
        EXPECT_EQ(run.standardOutput, "");
        // Any artifact failure means that the bytes were read and reached the bytecode reader.
        return run.standardError.starts_with("VKM1") ? "ok" : run.standardError;
    }
};

// Paths are normalized lexically first. So "./", "//" and "x/../" inside fixtures pass even though
// fixtures/x does not exist, while "fixtures/../r.json" is refused. Whole components count, so
// "fixtures2" is not permitted. A permitted path whose link resolves outside fixtures gets the
// "resolves outside" message. The two readers differ on missing files and on bytes that are not
// UTF-8. They also differ under out: text reading calls an existing file not readable and a
// missing one not found, while byte reading refuses both.
TEST_F(FileAccess, PermitsOnlyFilesThatStayBelowFixtures) {
    const std::string notFound = "No such file or directory (os error 2)\n";
    const std::string directory = "Is a directory (os error 21)\n";
    const auto notPermitted = [](const std::string& path) {
        return "cannot open `" + path + "`: not permitted by package fs capabilities\n";
    };
    const auto outside = [](const std::string& path) {
        return "cannot open `" + path + "`: resolves outside package fs capabilities\n";
    };
    // An absolute path into this sandbox's fixtures is accepted like a relative one.
    const std::string absolute = (sandbox.root() / "fixtures/r.json").string();
    const struct {
        std::string path;
        std::string asText;
        std::string asBytes;
    } cases[] = {
        {"fixtures/r.json", "ok", "ok"},
        {"./fixtures/r.json", "ok", "ok"},
        {"fixtures//r.json", "ok", "ok"},
        {"fixtures/x/../r.json", "ok", "ok"},
        {absolute, "ok", "ok"},
        {"fixtures/sub/deep.txt", "ok", "ok"},
        {"fixtures/empty", "ok", "ok"},
        {"fixtures/link-in", "ok", "ok"},
        {"fixtures/ff.bin", "stream did not contain valid UTF-8\n", "ok"},
        {"fixtures", directory, directory},
        {"fixtures/", directory, directory},
        {"fixtures/gone", "cannot open `fixtures/gone`: not found\n", notFound},
        {"fixtures/dangling", "cannot open `fixtures/dangling`: not found\n", notFound},
        {"../fixtures/r.json", notPermitted("../fixtures/r.json"), notPermitted("../fixtures/r.json")},
        {"fixtures/../r.json", notPermitted("fixtures/../r.json"), notPermitted("fixtures/../r.json")},
        {"fixtures2/r.json", notPermitted("fixtures2/r.json"), notPermitted("fixtures2/r.json")},
        {"", notPermitted(""), notPermitted("")},
        {"/etc/passwd", notPermitted("/etc/passwd"), notPermitted("/etc/passwd")},
        {"fixtures/link-root", outside("fixtures/link-root"), outside("fixtures/link-root")},
        {"fixtures/link-out", outside("fixtures/link-out"), outside("fixtures/link-out")},
        {"fixtures/link-abs", outside("fixtures/link-abs"), outside("fixtures/link-abs")},
        {"out/o.txt", "file is not readable by package fs capabilities\n",
         "cannot read `out/o.txt`: not permitted by package fs capabilities\n"},
        {"out/gone.txt", "cannot open `out/gone.txt`: not found\n",
         "cannot read `out/gone.txt`: not permitted by package fs capabilities\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readText(c.path), c.asText) << c.path;
        EXPECT_EQ(readBytes(c.path), c.asBytes) << c.path;
    }
}

// The fixtures folder may itself be a symbolic link if its target stays inside the root. Pointed
// at another sandbox, it is refused even though the file exists there.
TEST_F(FileAccess, FixturesMayBeALinkOnlyToADirectoryInsideTheRoot) {
    std::filesystem::rename(sandbox.root() / "fixtures", sandbox.root() / "data");
    sandbox.makeSymlink("data", "fixtures");
    EXPECT_EQ(readText("fixtures/r.json"), "ok");
    EXPECT_EQ(readBytes("fixtures/a.bin"), "ok");

    EngineSandbox elsewhere;
    elsewhere.writeFile("fixtures/a.bin", "artifact");
    // std::filesystem::remove deletes the link itself, not the data directory it points to.
    std::filesystem::remove(sandbox.root() / "fixtures");
    sandbox.makeSymlink((elsewhere.root() / "fixtures").string(), "fixtures");
    EXPECT_EQ(readBytes("fixtures/a.bin"), "cannot open `fixtures/a.bin`: resolves outside package fs capabilities\n");
}

// A named pipe that nobody writes to reads as empty instead of stalling the engine.
TEST_F(FileAccess, ANamedPipeWithoutAWriterReadsAsEmpty) {
    // Creates the pipe with owner-only read and write permissions; no process opens it for
    // writing.
    ASSERT_EQ(::mkfifo((sandbox.root() / "fixtures/pipe").c_str(), 0600), 0);
    // Empty text lets provider-run reach its pending message, and empty bytes reach the bytecode
    // reader, so both reads report "ok".
    EXPECT_EQ(readText("fixtures/pipe"), "ok");
    EXPECT_EQ(readBytes("fixtures/pipe"), "ok");
}

// Without the folder, the byte reader gives the missing-file message and the text reader gives
// "not found", not a permission refusal. The provider-run call has no identities, so it also shows
// that the request file is opened before they are checked.
TEST_F(FileAccess, AMissingFixturesFolderMakesEveryFileMissing) {
    std::filesystem::remove_all(sandbox.root() / "fixtures");
    expectFailure(sandbox.run({"inspect", "--bytecode", "fixtures/a.bin"}), "No such file or directory (os error 2)\n",
                  "bytes");
    expectFailure(sandbox.run({"provider-run", "--request", "fixtures/r.json", "--bytecode", "fixtures/a.bin"}),
                  "cannot open `fixtures/r.json`: not found\n", "text");
}

// The same failure comes back whatever standard input holds: nothing, bytes that are not text, 8
// MiB (8 << 20 bytes) with an invalid byte inside, or a terminal. timedOut staying false shows the
// engine never waits on its input.
TEST_F(EngineCommands, StandardInputChangesNothing) {
    const Args args = {"inspect", "--bytecode", "fixtures/a.bin"};
    std::string large(8 << 20, 'x');
    large[12345] = '\xff';
    for (const StandardInput& input : {StandardInput::empty(), StandardInput::of("\xff\xfe not text"),
                                       StandardInput::of(std::move(large)), StandardInput::terminal()}) {
        const ProcessRun run = sandbox.run(args, input);
        EXPECT_FALSE(run.timedOut);
        expectFailure(run, notAnArtifact, "stdin");
    }
}

TEST_F(EngineCommands, RefusesAnArgumentThatIsNotText) {
    // The invalid byte is in the third argument after the program name, and the message numbers it
    // 3.
    expectFailure(sandbox.run({"inspect", "--bytecode", "fixtures/\xff.bin"}), "argument 3 is not valid UTF-8\n",
                  "argument");
}

TEST_F(EngineCommands, AVanishedCurrentDirectoryEndsTheStart) {
    std::filesystem::create_directory(sandbox.root() / "gone");
    // The shell enters gone, removes it, and then execs the engine there, so the engine starts
    // with a deleted current directory. The directory message appears even though "inspect" lacks
    // --bytecode, so this check comes before option handling.
    const ProcessRun run = vesko::test::runProcess(
        {"/bin/sh", "-c", "cd gone && rmdir ../gone && exec \"$0\" inspect", sandbox.engine().string()},
        sandbox.root());
    expectFailure(run, "cannot determine application runtime directory: No such file or directory (os error 2)\n",
                  "cwd");
}

}  // namespace
