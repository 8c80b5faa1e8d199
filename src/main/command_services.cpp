/*
 * Connects the commands to the bytecode and value modules. Verification and datum parsing are
 * wrapped in shared, immutable holders that are defined only in this file, and summarizing copies
 * the artifact summary field by field into a JSON record. The run and provider services ignore
 * their arguments and always fail with a not-available text.
 */
#include "main/command_services.hpp"

#include "bytecode/artifact_summary.hpp"
#include "bytecode/bytecode.hpp"
#include "bytecode/reading_pipeline.hpp"
#include "value/datum_reader.hpp"
#include "value/value.hpp"

namespace vesko::cli {

// Holds the decoded bytecode, which is declared incomplete in the header, so callers can pass it
// along but cannot read inside it.
struct VerifiedArtifact {
    bytecode::Bytecode bytecode;
};

struct InputDatum {
    value::Value value;
};

namespace {

// Returns the bare failure rather than a Result, so each service can hand it back as its own
// Result type.
std::unexpected<std::string> notAvailableYet(std::string_view command) {
    return fail(std::string(command) + " is not available yet");
}

}  // namespace

Result<std::shared_ptr<const VerifiedArtifact>> verifyArtifact(std::span<const std::uint8_t> bytes) {
    // VESKO_TRY hands a failed read-and-verify straight back, so a holder is only ever built
    // around bytecode that passed.
    return std::make_shared<const VerifiedArtifact>(VerifiedArtifact{VESKO_TRY(bytecode::readAndVerifyBytecode(bytes))});
}

JsonValue summarizeArtifact(const VerifiedArtifact& artifact) {
    const bytecode::BytecodeSummary summary = bytecode::summarize(artifact.bytecode);
    // The order of members here does not affect the output, because stringify sorts record members
    // by name before writing them.
    return JsonValue::Record{
        {"schema", summary.schema},
        {"profile", summary.profile},
        {"producer", summary.producer},
        {"verifier", summary.verifier},
        {"bytecode_sha256", summary.bytecode_sha256},
        {"source_sha256", summary.source_sha256},
        {"core_ir_sha256", summary.core_ir_sha256},
        {"requirements", summary.requirements},
        {"strings", summary.strings},
        {"constants", summary.constants},
        {"anchors", summary.anchors},
        {"bindings", summary.bindings},
        {"globals", summary.globals},
        {"scopes", summary.scopes},
        {"functions", summary.functions},
        {"guards", summary.guards},
        {"blocks", summary.blocks},
        {"roots", summary.roots},
        {"instructions", summary.instructions},
    };
}

Result<std::shared_ptr<const InputDatum>> readInputDatum(std::string_view text) {
    return std::make_shared<const InputDatum>(InputDatum{VESKO_TRY(value::parseCanonicalDatum(text))});
}

// Every parameter is unnamed, and the call fails whatever it is given.
Result<JsonValue> runArtifact(const VerifiedArtifact&, const InputDatum*, const VmLimits&) {
    return notAvailableYet("run-local");
}

Result<JsonValue> answerProviderRequest(std::string_view, std::span<const std::uint8_t>,
                                        const std::optional<std::string>&, const ActualProduct&) {
    return notAvailableYet("provider-run");
}

}  // namespace vesko::cli
