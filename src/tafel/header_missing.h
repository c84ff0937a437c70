#pragma once
// The help for a GEDCOM file that names no submitter.
#include "common/program.h"

namespace kestro {

// Shows how to add a submitter to the file (the record form and the header
// form), waits for a key and runs the shutdown sequence. Never returns.
[[noreturn]] void MissingSubmitterHelp(Program& program);

}  // namespace kestro
