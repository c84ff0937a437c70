#pragma once
// Typing slips: a typed answer that names what does not exist (a GEDCOM
// file, a drive or folder) or a value the console refuses. A slip is no
// failure: the user hears a beep, reads one line saying what was wrong, and
// is asked the same question again. Nothing of the answer is kept.
#include <string>
#include <string_view>

#include "common/program.h"

namespace kestro {

// A beep now; `line` (CP437, one screen line) waits to be shown where the
// question is asked again. A second slip before that replaces the first.
void TypingSlip(Program& program, std::string line);

// Writes the waiting line, if any, on a row of its own and forgets it.
// Each question that can be asked again after a slip calls this just before
// its prompt, after drawing its screen.
void ShowTypingSlip(Program& program);

// Why a typed GEDCOM folder ("C:\GED\") cannot serve, or empty when it
// lists at least one GEDCOM file: "No GEDCOM file in C:\GED\",
// "C:\GED\ does not exist", "D: cannot be read".
std::string GedcomFolderSlip(const Program& program, std::string_view folder);

// Why a typed folder for the outputs cannot serve, or empty when it exists.
std::string OutputFolderSlip(const Program& program, std::string_view folder);

}  // namespace kestro
