// The single door through which an artifact enters the engine: it accepts exactly the canonical
// artifacts and gives the verified record, or the first failure text.
#pragma once

#include <cstdint>
#include <span>

#include "bytecode/bytecode.hpp"
#include "result.hpp"

namespace vesko::bytecode {

// In this order, stopping at the first failure: the byte limit (before anything is copied), the
// envelope, the identity, string and constant sections, every constant as canonical datum text,
// the other sections, the artifact hash and the record, the reference, operand and structure
// verifiers, and the canonical re-encoding, which must equal the input byte for byte. Keeps
// nothing between calls. Needs the bytecode module to be initialised.
Result<Bytecode> readAndVerifyBytecode(std::span<const std::uint8_t> bytesValue);

}  // namespace vesko::bytecode
