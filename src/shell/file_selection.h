#pragma once
// The GEDCOM file selection: the listing of the GEDCOM input directory, the
// file name read and tested, and the hand-over to option 3 or 4.
#include <string>
#include <string_view>

#include "common/program.h"

namespace kestro {

// Shows the selection screen until a name is accepted, then runs the option
// of the main-menu choice: returns when option 3 returns; runs the screen
// again when option 4 declines. Enter alone ends the program (final exit).
// Fails with 53 (no GEDCOM file), 76 (no such folder), 71 (drive not ready)
// from the listing.
void FileSelection(Program& program);

// Tests an upper-case file name and, when it passes, sets the selected file
// name and the selected GEDCOM file. False for a rejected name.
bool SelectGedcomFile(Program& program, const std::string& name);

}  // namespace kestro
