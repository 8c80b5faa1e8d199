// The work behind the commands, each done by the module that owns it; this file is the one place
// where the commands meet those modules. The commands only pass a verified artifact and an input
// datum from one service to the next and read nothing inside them, so both stay opaque here.
// A service whose module is not built yet fails with a text saying that it is not available yet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "main/json_text.hpp"
#include "result.hpp"
#include "std/big_integer.hpp"

namespace vesko::cli {

// An artifact that passed decoding and verification.
struct VerifiedArtifact;
// The guest value of the datum text given with `--input` to `run-local`.
struct InputDatum;

// The three limits of a run.
struct VmLimits {
    lib::bigint::BigInt machineTransitions;
    std::int64_t outputBytes = 0;
    std::int64_t controlFrames = 0;
};

// The identities of the running engine as written on the command line of `provider-run`.
struct ActualProduct {
    std::string providerManifestSha256;
    std::string veskoArtifactSha256;
    std::string executableSha256;
    std::string target;
    std::string host;
};

// Decodes and verifies an artifact's bytes; the failure texts begin "VKM1".
Result<std::shared_ptr<const VerifiedArtifact>> verifyArtifact(std::span<const std::uint8_t> bytes);

// The artifact summary that `inspect` prints.
JsonValue summarizeArtifact(const VerifiedArtifact& artifact);

// Reads the datum text of `--input` with a fresh identity counter; failures begin "VKM121 ".
Result<std::shared_ptr<const InputDatum>> readInputDatum(std::string_view text);

// Runs a verified artifact under `limits` and gives the run result that `run-local` prints. A
// fault or a limit reached inside the run is part of the result, not a failure.
Result<JsonValue> runArtifact(const VerifiedArtifact& artifact, const InputDatum* input, const VmLimits& limits);

// Answers an engine request and gives the engine result that `provider-run` prints.
Result<JsonValue> answerProviderRequest(std::string_view requestText, std::span<const std::uint8_t> bytecodeBytes,
                                        const std::optional<std::string>& inputText, const ActualProduct& actual);

}  // namespace vesko::cli
