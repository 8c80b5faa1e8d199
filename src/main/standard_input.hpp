// Standard input: read to its end once, at start, whatever the command. No command uses it and its
// content changes no result, so it is drained rather than kept: a large pipe costs no memory.
#pragma once

namespace vesko::cli {

// Reads standard input to its end and discards it. A terminal is not read at all; a read error or
// a closed standard input simply ends the draining. Never fails.
void drainStandardInput();

}  // namespace vesko::cli
