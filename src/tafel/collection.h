#pragma once
// The surname collection: the scan of GEDCOM files into the surname store.
#include <string_view>

#include "common/program.h"
#include "gedcom/gedcom_input.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"

namespace kestro {

// Starts a new collection from an empty store (a scratch pair left behind by
// an interrupted run is deleted first; another run's pair is refused with 70,
// touching nothing) and scans `input` from the last line
// read (where the submitter dialogue left it: the line that ends the header
// record), or from its first line when none was read; only the records of
// individuals (level 0 "... INDI") are read. Returns at the end of the scan
// with the file closed. Fails with 62 when the file ends without "0 TRLR" or
// "0 EOF", after its last record is collected.
void StartCollection(Program& program, TinyTafelState& tafel, NameStore& store, GedcomInput& input);

// Scans `input` into the open store from its first line, adding to the
// surnames already collected (the merge of a further file). Returns at the
// end of the scan with the file closed. Fails with 62 as StartCollection.
void ContinueCollection(Program& program, TinyTafelState& tafel, NameStore& store,
                        GedcomInput& input);

}  // namespace kestro
