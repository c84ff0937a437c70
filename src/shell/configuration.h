#pragma once
// The configuration file KESTRO.CFN and the two working directories, then the
// GEDCOM file selection that hands over to option 3 or 4.
#include "common/program.h"

namespace kestro {

// Reads KESTRO.CFN, confirms or asks for the directories, writes the file,
// then runs the file selection and the chosen option. Returns when option 3
// is left without a choice; otherwise leaves through a way out.
void ConfigureAndSelect(Program& program);

}  // namespace kestro
