#pragma once
// The optional entries of the Tiny Tafel header: communications service,
// bulletin board, communications settings, diskette format, file format.
#include "common/program.h"
#include "tafel/tafel_state.h"

namespace kestro {

// Asks the five optional entries in turn; an empty answer leaves an entry
// empty, and "P" goes back to the entry before.
void OptionalEntries(Program& program, TinyTafelState& tafel);

}  // namespace kestro
