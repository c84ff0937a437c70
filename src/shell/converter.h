#pragma once
// Options 1 and 2: the notice of the separate converter VANTERO.EXE and the
// hand-off to it.
#include <string_view>

#include "common/program.h"

namespace kestro {

// The converter, looked up without regard to case in the start folder.
inline constexpr std::string_view kConverterProgram = "VANTERO.EXE";

// Shows the notice; G (either case) closes every file, takes the error
// handling out of force, gives the terminal back and starts the converter in
// place of KESTRO. A converter that is missing or cannot start ends the
// program at once with the platform's report (53 for a missing one, exit
// status 2). Any other key returns to the menu without a beep.
void ConverterNotice(Program& program);

}  // namespace kestro
