#pragma once
// The two deletion passes over the surname store.
#include "common/program.h"
#include "tafel/name_store.h"

namespace kestro {

// The ONCE pass: deletes every surname with one individual, or whose earliest
// and latest years are the same, showing a "." for each.
void DeleteSingleEntryNames(Program& program, NameStore& store);

// Deletes every surname whose two interest marks are both blank, showing a
// "." for each.
void DeleteNamesOfNoInterest(Program& program, NameStore& store);

}  // namespace kestro
