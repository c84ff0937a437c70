#pragma once
// The doorway of tafel/: option 4, from the GEDCOM file to the Tiny Tafel.
#include "common/common.h"

namespace kestro {

// Runs option 4 on the selected GEDCOM file. Returns false when the user
// declines the header (Esc at its confirmation), so the file selection runs
// again; otherwise never returns (shutdown sequence or restart).
bool RunTinyTafel(Program& program);

}  // namespace kestro
