#pragma once
// The review after each scan: the name review dialogues, the control menu,
// and from it the output options, the writer and the TMS report.
#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"

namespace kestro {

// Runs the review of the collected surnames and everything after it; ends
// through the shutdown sequence or the restart. Never returns.
[[noreturn]] void ReviewAndOutput(Program& program, TinyTafelState& tafel, NameStore& store);

}  // namespace kestro
