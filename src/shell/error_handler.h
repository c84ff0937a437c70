#pragma once
// The one handler of run-time failures.
#include "common/program.h"

namespace kestro {

// Handles a failure: while the handling is in force, the error screen with
// its code, the pause prompt and the shutdown sequence (exit status 1);
// while it is busy or out of force, the platform's own report (the code on
// stderr, the terminal restored, exit status 2). Never returns.
[[noreturn]] void HandleRunTimeError(Program& program, int code);

// The platform's own report: ends the program at once with exit status 2.
[[noreturn]] void PlatformErrorReport(Program& program, int code);

}  // namespace kestro
