// The canonical re-encoding of a decoded artifact: magic, section count and the eleven sections,
// each framed by its tag and payload length. The reading pipeline accepts an artifact only when
// this reproduces its input byte for byte, so a byte form the decoders read but this writer would
// encode otherwise is refused.
#pragma once

#include <cstddef>

#include "bytecode/byte_writer.hpp"
#include "bytecode/bytecode.hpp"

namespace vesko::bytecode {

// Never fails and changes nothing; the same record always gives the same bytes. `expectedSize`
// only reserves room (the pipeline passes the input's length, so a canonical artifact is written
// into one buffer of exactly its size).
OutputList canonicalBytecode(const Bytecode& bytecode, std::size_t expectedSize = 0);

}  // namespace vesko::bytecode
