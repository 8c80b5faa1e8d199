// The decoded rows of an artifact's sections. Every integer field holds an unsigned 32-bit value
// exactly as read (big-endian in the artifact); every `id` equals the row's position, and each
// table holds at most COUNT_LIMIT rows. What a decoder guarantees beyond that is noted per field;
// every relation between tables is left to verification.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bytecode/opcodes.hpp"

namespace vesko::bytecode {

// Section 1. Built only when every fixed identity text matched.
struct Identity {
    std::string sourceSha256;               // 64 lowercase hex characters
    std::string coreIrSha256;               // 64 lowercase hex characters
    std::vector<std::string> requirements;  // strictly ascending, each "explicit-input"
    friend bool operator==(const Identity&, const Identity&) = default;
};

// Section 4: a one-based source position; the table is strictly ascending by (line, column).
struct Anchor {
    std::uint32_t line = 1;
    std::uint32_t column = 1;
    friend bool operator==(const Anchor&, const Anchor&) = default;
};

// Section 5. Variant index = label tag byte.
struct UserLabel {
    std::string text;  // the string-table text its stored index named (the index is not kept)
    friend bool operator==(const UserLabel&, const UserLabel&) = default;
};
struct TempLabel {
    std::uint32_t number = 0;
    friend bool operator==(const TempLabel&, const TempLabel&) = default;
};
using BindingLabel = std::variant<UserLabel, TempLabel>;

struct Binding {
    std::uint32_t id = 0;
    BindingLabel label;
    friend bool operator==(const Binding&, const Binding&) = default;
};

// Section 6.
struct Global {
    std::uint32_t id = 0;
    std::uint32_t name = 0;                         // string index; strictly ascending over the table
    std::optional<std::uint32_t> initialPrimitive;  // below PRIMITIVE_COUNT when present
    friend bool operator==(const Global&, const Global&) = default;
};

// Section 7. An overlay's fallback; variant index = access tag byte.
struct LexicalAccess {
    std::uint32_t index = 0;  // binding index, below the binding count
    friend bool operator==(const LexicalAccess&, const LexicalAccess&) = default;
};
struct GlobalAccess {
    std::uint32_t index = 0;  // global index, below the global count
    friend bool operator==(const GlobalAccess&, const GlobalAccess&) = default;
};
using Access = std::variant<LexicalAccess, GlobalAccess>;

struct Overlay {
    std::uint32_t binding = 0;  // below the binding count
    Access fallback;
    friend bool operator==(const Overlay&, const Overlay&) = default;
};

struct Scope {
    std::uint32_t id = 0;
    std::vector<std::uint32_t> bindings;  // strictly ascending, each below the binding count
    std::vector<Overlay> overlays;        // strictly ascending by binding
    friend bool operator==(const Scope&, const Scope&) = default;
};

// Section 8.
struct FunctionRow {
    std::uint32_t id = 0;
    std::uint32_t scope = 0;              // below the scope count
    std::vector<std::uint32_t> fixed;     // each below the binding count; any order
    std::optional<std::uint32_t> rest;    // below the binding count when present
    std::vector<std::uint32_t> captures;  // strictly ascending, each below the binding count
    std::uint32_t block = 0;              // not tested by decoding
    friend bool operator==(const FunctionRow&, const FunctionRow&) = default;
};

// Section 9. Block indices are not tested by decoding.
struct GuardClause {
    std::uint32_t testBlock = 0;
    std::uint32_t bodyBlock = 0;
    friend bool operator==(const GuardClause&, const GuardClause&) = default;
};

struct GuardRow {
    std::uint32_t id = 0;
    std::uint32_t scope = 0;      // below the scope count
    std::uint32_t condition = 0;  // below the binding count
    std::uint32_t protectedBlock = 0;
    std::vector<GuardClause> clauses;  // a clause's position is its clause index
    std::optional<std::uint32_t> elseBlock;
    friend bool operator==(const GuardRow&, const GuardRow&) = default;
};

// Section 10. What a block belongs to; variant index = role tag byte. Fields are related to no
// table by decoding.
struct RootRole {
    std::uint32_t rootIndex = 0;
    friend bool operator==(const RootRole&, const RootRole&) = default;
};
struct FunctionRole {
    std::uint32_t functionId = 0;
    friend bool operator==(const FunctionRole&, const FunctionRole&) = default;
};
struct GuardProtectedRole {
    std::uint32_t guardId = 0;
    friend bool operator==(const GuardProtectedRole&, const GuardProtectedRole&) = default;
};
struct GuardTestRole {
    std::uint32_t guardId = 0;
    std::uint32_t clauseIndex = 0;
    friend bool operator==(const GuardTestRole&, const GuardTestRole&) = default;
};
struct GuardBodyRole {
    std::uint32_t guardId = 0;
    std::uint32_t clauseIndex = 0;
    friend bool operator==(const GuardBodyRole&, const GuardBodyRole&) = default;
};
struct GuardElseRole {
    std::uint32_t guardId = 0;
    friend bool operator==(const GuardElseRole&, const GuardElseRole&) = default;
};
using BlockRole = std::variant<RootRole, FunctionRole, GuardProtectedRole, GuardTestRole, GuardBodyRole, GuardElseRole>;

struct Instruction {
    std::uint32_t anchor = 0;  // below the anchor count
    Op op;
    friend bool operator==(const Instruction&, const Instruction&) = default;
};

// At most COUNT_LIMIT instructions per block and over all blocks together; may be empty.
struct Block {
    std::uint32_t id = 0;
    BlockRole role;
    std::vector<Instruction> instructions;  // an index into it is a pc
    friend bool operator==(const Block&, const Block&) = default;
};

// Section 11 holds block indices in run order (any u32 values, repetition allowed): a plain
// std::vector<std::uint32_t>.

}  // namespace vesko::bytecode
