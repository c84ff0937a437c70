#pragma once
// The merge dialogue of the review: a further GEDCOM file scanned into the
// surname store.
#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"

namespace kestro {

// Asks for a further GEDCOM file and scans it into the open store (a merge).
// Returns true after the scan, false when the file name was left empty (back
// to the control menu). A folder that lists no GEDCOM file (missing, not
// ready) and a name of no file in it are typing slips, each asked again; a
// chosen alias gets the line that names its long file. Fails with the
// opening's errors.
bool MergeDialogue(Program& program, TinyTafelState& tafel, NameStore& store);

}  // namespace kestro
