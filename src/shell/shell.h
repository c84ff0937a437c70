#pragma once
// The doorway of shell/: KESTRO's life from start-up to its end.
#include <string>

#include "common/common.h"

namespace kestro {

// Platform services handed to every Program the run creates.
struct Services {
  Console& console;
  DosDisk& disk;
  Clock* clock = nullptr;
  Printer* printer = nullptr;
  // The DOS name of the GEDCOM file named on the command line, or empty.
  std::string offeredFileName = {};
};

// Runs KESTRO from the banner to its end, through any restarts, and gives
// the process's exit status: 0 after a normal end, 1 after the error report,
// 2 after the platform's own report, 3 when script input ran out,
// 128 + signal after a signal.
int RunKestro(const Services& services);

}  // namespace kestro
