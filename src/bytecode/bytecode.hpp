// The verified artifact: the one record through which every later stage sees a compiled program.
// The reading pipeline is its only builder, and nobody changes it afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bytecode/tables.hpp"

namespace vesko::bytecode {

// Once returned by readAndVerifyBytecode, a record satisfies everything decoding and verification
// check: ids equal positions, every index lies inside its table, no table exceeds COUNT_LIMIT rows
// nor the blocks COUNT_LIMIT instructions in all, every table holds exactly the referenced
// entries, and every block passed the stack-and-scope proof.
struct Bytecode {
    std::string sourceSha256;               // 64 lowercase hex characters
    std::string coreIrSha256;               // 64 lowercase hex characters
    std::vector<std::string> requirements;  // empty or {"explicit-input"}
    std::vector<std::string> strings;       // strictly ascending by bytes
    std::vector<std::string> constants;     // canonical datum texts, strictly ascending by bytes
    std::vector<Anchor> anchors;
    std::vector<Binding> bindings;  // a user label holds its text, not its string index
    std::vector<Global> globals;
    std::vector<Scope> scopes;
    std::vector<FunctionRow> functions;
    std::vector<GuardRow> guards;
    std::vector<Block> blocks;
    std::vector<std::uint32_t> roots;  // block indices, run in this order
    // The artifact exactly as received; once accepted it equals the canonical encoding of the
    // record. Nothing reads it.
    std::vector<std::uint8_t> canonicalBytes;
    std::string bytecodeSha256;  // artifact hash of canonicalBytes
    friend bool operator==(const Bytecode&, const Bytecode&) = default;
};

}  // namespace vesko::bytecode
