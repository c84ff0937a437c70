#pragma once
// The ways out of the program. None returns: the restart and the program's
// end travel as exceptions to the loop in main.
#include "common/program.h"

namespace kestro {

// Thrown to start the program afresh from the banner (the restart entry).
struct Restart {};

// Thrown when the program has ended; main returns `status` to the system.
struct ProgramEnd {
  int status;
};

// "CONVERSION COMPLETED  ...WAIT", beep-and-wait, then the shutdown sequence.
[[noreturn]] void CompletionPath(Program& program);

// Closes every file, runs the work the options left to the shutdown
// (Program::atShutdown: scratch files to remove), then the final
// exit.
[[noreturn]] void ShutdownSequence(Program& program);

// The farewell line, the colours reset, then ProgramEnd with the program's
// exit status.
[[noreturn]] void FinalExit(Program& program);

}  // namespace kestro
