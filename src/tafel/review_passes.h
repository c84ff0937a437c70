#pragma once
// The two deletion passes over the surname store.
#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"

namespace kestro {

// The ONCE pass: deletes every surname with one individual, or whose earliest
// and latest years are the same, showing a "." for each.
void DeleteSingleEntryNames(Program& program, TinyTafelState& tafel, NameStore& store);

// Deletes every surname whose two interest marks are both blank, showing a
// "." for each.
void DeleteNamesOfNoInterest(Program& program, TinyTafelState& tafel, NameStore& store);

}  // namespace kestro
