#include "main/commands.hpp"

#include "bytecode/constants.hpp"
#include "main/command_services.hpp"
#include "main/json_text.hpp"
#include "main/option_readers.hpp"
#include "main/standard_output.hpp"

namespace vesko::cli {
namespace {

constexpr std::int64_t defaultMachineTransitions = 100000000;
constexpr std::int64_t defaultOutputBytes = 16777216;
constexpr std::int64_t defaultControlFrames = 100000;

// The last step of every command: one JSON line, then exit code 0.
Result<std::int64_t> printRecord(const JsonValue& record) {
    const std::string text = VESKO_TRY(stringify(record));
    VESKO_TRY(print(text));
    return 0;
}

Result<std::vector<std::uint8_t>> readArtifactBytes(const Host& host, const std::string& path) {
    // Nothing longer than the artifact limit is accepted, so reading stops just past it.
    return host.readBytes(path, bytecode::CANONICAL_BYTE_LIMIT);
}

Result<std::int64_t> providerRun(const Host& host, Arguments args) {
    const std::string requestPath = VESKO_TRY(requiredOption(args, "--request"));
    const std::string bytecodePath = VESKO_TRY(requiredOption(args, "--bytecode"));
    std::optional<std::string> inputText;
    if (const auto inputPath = option(args, "--input")) inputText = VESKO_TRY(host.readText(*inputPath));
    const std::string requestText = VESKO_TRY(host.readText(requestPath));
    const std::vector<std::uint8_t> bytecodeBytes = VESKO_TRY(readArtifactBytes(host, bytecodePath));
    ActualProduct actual;
    actual.providerManifestSha256 = VESKO_TRY(requiredOption(args, "--actual-provider-manifest-sha256"));
    actual.veskoArtifactSha256 = VESKO_TRY(requiredOption(args, "--actual-vesko-artifact-sha256"));
    actual.executableSha256 = VESKO_TRY(requiredOption(args, "--actual-executable-sha256"));
    actual.target = VESKO_TRY(requiredOption(args, "--actual-target"));
    actual.host = VESKO_TRY(requiredOption(args, "--actual-host"));
    return printRecord(VESKO_TRY(answerProviderRequest(requestText, bytecodeBytes, inputText, actual)));
}

// The first three steps of `inspect` and `run-local`.
Result<std::shared_ptr<const VerifiedArtifact>> readVerifiedArtifact(const Host& host, Arguments args) {
    const std::string bytecodePath = VESKO_TRY(requiredOption(args, "--bytecode"));
    const std::vector<std::uint8_t> bytes = VESKO_TRY(readArtifactBytes(host, bytecodePath));
    return verifyArtifact(bytes);
}

Result<std::int64_t> inspect(const Host& host, Arguments args) {
    const auto artifact = VESKO_TRY(readVerifiedArtifact(host, args));
    return printRecord(summarizeArtifact(*artifact));
}

// Verifies the artifact before it looks at `--input` or a limit, and reads the input before the limits.
Result<std::int64_t> runLocal(const Host& host, Arguments args) {
    const auto artifact = VESKO_TRY(readVerifiedArtifact(host, args));
    std::shared_ptr<const InputDatum> input;
    if (const auto inputText = option(args, "--input")) input = VESKO_TRY(readInputDatum(*inputText));
    VmLimits limits;
    limits.machineTransitions = VESKO_TRY(
        bigintOption(args, "--machine-transitions", lib::bigint::fromInt(defaultMachineTransitions)));
    limits.outputBytes = VESKO_TRY(intOption(args, "--output-bytes", defaultOutputBytes));
    limits.controlFrames = VESKO_TRY(intOption(args, "--control-frames", defaultControlFrames));
    return printRecord(VESKO_TRY(runArtifact(*artifact, input.get(), limits)));
}

}  // namespace

Result<std::int64_t> main(const Host& host, Arguments args) {
    const std::vector<std::string> words = positionals(args);
    // The count is tested first: with zero or several positional arguments no word is looked at.
    if (words.size() != 1) return fail(std::string(usageText));
    const std::string& command = words.front();
    if (command == "provider-run") return providerRun(host, args);
    if (command == "inspect") return inspect(host, args);
    if (command == "run-local") return runLocal(host, args);
    return fail(std::string(usageText));
}

}  // namespace vesko::cli
