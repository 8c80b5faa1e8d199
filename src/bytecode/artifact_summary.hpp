// The summary of a verified artifact that `inspect` prints: its fixed identity texts, its three
// digests, the size of each table and the number of instructions over all blocks.
#pragma once

#include <cstdint>
#include <string>

#include "bytecode/bytecode.hpp"

namespace vesko::bytecode {

// Field names are the keys of the printed JSON object (in snake case where the printed key is).
struct BytecodeSummary {
    std::string schema;
    std::string profile;
    std::string producer;
    std::string verifier;
    std::string bytecode_sha256;
    std::string source_sha256;
    std::string core_ir_sha256;
    std::int64_t requirements = 0;
    std::int64_t strings = 0;
    std::int64_t constants = 0;
    std::int64_t anchors = 0;
    std::int64_t bindings = 0;
    std::int64_t globals = 0;
    std::int64_t scopes = 0;
    std::int64_t functions = 0;
    std::int64_t guards = 0;
    std::int64_t blocks = 0;
    std::int64_t roots = 0;
    std::int64_t instructions = 0;
    friend bool operator==(const BytecodeSummary&, const BytecodeSummary&) = default;
};

// The four texts are constants (for a verified artifact they agree with its identity section);
// the counts are table lengths. Never fails.
BytecodeSummary summarize(const Bytecode& bytecode);

}  // namespace vesko::bytecode
