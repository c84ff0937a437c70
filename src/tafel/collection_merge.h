#pragma once
// The merge dialogue of the review: a further GEDCOM file scanned into the
// surname store.
#include "common/program.h"
#include "tafel/name_store.h"

namespace kestro {

// Asks for a further GEDCOM file and scans it into the open store (a merge).
// Returns true after the scan, false when the file name was left empty (back
// to the control menu). Fails with 53, 71, 76 from the listing or the opening.
bool MergeDialogue(Program& program, NameStore& store);

}  // namespace kestro
