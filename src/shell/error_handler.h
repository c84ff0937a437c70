#pragma once
// The one handler of run-time failures, and the frame that routes every
// failure of a piece of work to it.
#include <functional>

#include "common/program.h"

namespace kestro {

// Runs `work` with the program's failure handling around it and returns only
// if `work` returns:
// - a RunTimeError (and running out of memory, error 7; any other stray
//   failure, error 51) goes to HandleRunTimeError;
// - a failure while that handler is busy, or while the handling is out of
//   force, ends at once with the platform's report (exit status 2);
// - script input that ends, or an interrupt, hang-up or terminate signal,
//   ends through the shutdown sequence (exit status 3, or 128 + signal).
// Every end travels on as ProgramEnd.
void RunWithErrorHandling(Program& program, const std::function<void()>& work);

// Handles a failure: while the handling is in force, the error screen with
// its code, the pause prompt and the shutdown sequence (exit status 1);
// while it is busy or out of force, the platform's own report. Never returns.
[[noreturn]] void HandleRunTimeError(Program& program, int code);

// The platform's own report: the terminal given back, the code on stderr,
// and the program ends at once with exit status 2.
[[noreturn]] void PlatformErrorReport(Program& program, int code);

}  // namespace kestro
