#pragma once
// The surname collection: the scan of GEDCOM files into the surname store.
#include <string_view>

#include "common/program.h"

namespace kestro {

// Starts a new collection from an empty store (a scratch pair left behind by
// an interrupted run is deleted first) and scans the selected GEDCOM file,
// reading on after the lines the submitter dialogue has read. Returns at the
// end of the scan with the file closed. Fails with 62 when the file ends
// without "0 TRLR" or "0 EOF".
void StartCollection(Program& program);

// Asks for a further GEDCOM file and scans it into the open store (a merge).
// Returns true after the scan, false when the file name was left empty (back
// to the control menu). Fails with 53, 71, 76 from the listing or the opening.
bool MergeDialogue(Program& program);

// Opens a GEDCOM file as Program::gedcomInput with its line reader, closing
// the one open before. Fails as InputFile does.
void OpenGedcomInput(Program& program, std::string_view dosName);

// Closes Program::gedcomInput and its line reader; nothing happens when
// neither is open.
void CloseGedcomInput(Program& program);

}  // namespace kestro
