#pragma once
// Options 1 and 2: the notice of the separate converter VANTERO.EXE and the
// hand-off to it.
#include "common/program.h"

namespace kestro {

// Shows the notice; G starts the converter in place of KESTRO, any other key
// returns to the menu.
void ConverterNotice(Program& program);

}  // namespace kestro
