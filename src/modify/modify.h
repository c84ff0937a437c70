#pragma once
// The doorway of modify/: option 3 (modified GEDCOM copies), the state-name
// abbreviations and the month text.
#include "common/common.h"

namespace kestro {

// Runs option 3 on the selected GEDCOM file. Returns when its menu is left
// without a choice; after a copy it ends through the completion path.
void RunModification(Program& program);

}  // namespace kestro
