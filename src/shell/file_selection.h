#pragma once
// The GEDCOM file selection: the listing of the GEDCOM input directory, the
// file name read and tested, and the hand-over to option 3 or 4.
#include <optional>
#include <string>
#include <string_view>

#include "common/program.h"
#include "tafel/tiny_tafel_run.h"

namespace kestro {

// Shows the selection screen until a name is accepted, then runs the option
// of the main-menu choice: returns true when option 3 returns; runs the
// screen again when option 4 declines. Enter alone ends the program (final
// exit); the command line's file stands on the prompt as if typed. A name
// of no file in the folder is a typing slip and the screen again. Returns
// false, with a typing slip waiting, when the GEDCOM input directory lists
// no GEDCOM file (or is missing, or cannot be read): its question is next.
// Option 4's run is made in `tafelRun` at the first file chosen for it and
// goes on there while files are chosen again, after Esc at the header or
// after the folder questions once more.
bool FileSelection(Program& program, std::optional<TinyTafelRun>& tafelRun);
// The same with a run of its own.
bool FileSelection(Program& program);

// Tests an upper-case file name and, when it passes, sets the selected file
// name and the selected GEDCOM file. False for a rejected name.
bool SelectGedcomFile(Program& program, const std::string& name);

}  // namespace kestro
