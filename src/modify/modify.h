#pragma once
// The doorway of modify/: option 3 (modified GEDCOM copies), the state-name
// abbreviations and the month text.
#include "common/common.h"

namespace kestro {

// What follows option 3 when it returns.
enum class AfterModification { kMainMenu, kFileSelection };

// Runs option 3 on the selected GEDCOM file. Returns kMainMenu when its menu
// is left without a choice, kFileSelection when the user keeps an existing
// copy rather than replace it; after a copy it ends through the completion
// path.
AfterModification RunModification(Program& program);

}  // namespace kestro
