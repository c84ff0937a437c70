#pragma once
// The control menu of the review: more names, delete, interest levels,
// merge, start over, quit, or continue to the Tiny Tafel.
#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/review_screen.h"
#include "tafel/review_step.h"
#include "tafel/tafel_state.h"

namespace kestro {

// Shows the review screen and the menu and reads choices until one leads
// elsewhere: returns kDeleteAtPrompt, kInterestAtPrompt, kMerge, kEstimate
// (offered while surnames met undated wait for it) or kOutput.
// Start over closes every file, deletes the scratch pair and throws Restart;
// quit takes the shutdown sequence.
ReviewStep ControlMenu(Program& program, TinyTafelState& tafel, NameStore& store,
                       ReviewState& review);

// Closes every file, removes the store's scratch pair and takes the restart
// entry.
[[noreturn]] void StartOver(Program& program, NameStore& store);

}  // namespace kestro
