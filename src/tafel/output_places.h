#pragma once
// The state-name pass over the surname store: both place fields of every
// entry abbreviated by the StateTable before the Tiny Tafel is written.
#include <cstdint>

#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"

namespace kestro {

// Clears the screen, walks the open store (SurnameTotal entries) and gives
// each non-empty place the StateTable's row tests (row by row, ancestor place
// before descendant place, each place changed at most once); changed entries
// are stored back. Shows a "." per entry and the number of abbreviations,
// and gives that number.
// REQUIRES: the store open and filled.
std::int64_t AbbreviateStorePlaces(Program& program, const TinyTafelState& tafel, NameStore& store);

}  // namespace kestro
