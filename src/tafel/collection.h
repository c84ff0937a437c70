#pragma once
// The surname collection: the scan of GEDCOM files into the surname store.
#include <string_view>

#include "common/program.h"
#include "gedcom/gedcom_input.h"
#include "tafel/name_store.h"

namespace kestro {

// Starts a new collection from an empty store (a scratch pair left behind by
// an interrupted run is deleted first; another run's pair is refused with 70,
// touching nothing) and scans `input` from the last line
// read (where the submitter dialogue left it: the line that ends the header
// record), or from its first line when none was read; only the records of
// individuals (level 0 "... INDI") are read. Returns at the end of the scan
// with the file closed. Fails with 62 when the file ends without "0 TRLR" or
// "0 EOF", after its last record is collected.
void StartCollection(Program& program, NameStore& store, GedcomInput& input);

// Asks for a further GEDCOM file and scans it into the open store (a merge).
// Returns true after the scan, false when the file name was left empty (back
// to the control menu). Fails with 53, 71, 76 from the listing or the opening.
bool MergeDialogue(Program& program, NameStore& store);

}  // namespace kestro
