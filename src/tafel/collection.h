#pragma once
// The surname collection: the scan of GEDCOM files into the surname store.
#include "common/program.h"

namespace kestro {

// Starts a new collection from an empty store and scans the selected GEDCOM
// file (whose header the submitter dialogue has read).
void StartCollection(Program& program);

// Asks for a further GEDCOM file and scans it into the open store (a merge).
void MergeDialogue(Program& program);

}  // namespace kestro
