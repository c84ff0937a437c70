#include "shell/error_handler.h"

#include <cstdio>

#include "common/prompts.h"
#include "common/ways_out.h"

namespace kestro {

void PlatformErrorReport(Program& program, int code) {
  program.console.Finish();
  std::fprintf(stderr, "kestro: run-time error %d\n", code);
  throw ProgramEnd{2};
}

void HandleRunTimeError(Program& program, int code) {
  if (program.errorHandling != ErrorHandling::kInForce) PlatformErrorReport(program, code);
  program.errorHandling = ErrorHandling::kBusy;
  program.exitStatus = 1;
  Console& console = program.console;
  console.Clear();
  console.Write("RUN-TIME ERROR");
  console.LineBreak();
  console.Write("Error code is ");
  WriteNumber(program, code);
  console.LineBreak();
  console.Write("Look this code up in the list of error codes in the KESTRO manual.");
  console.LineBreak();
  PausePrompt(program);
  ShutdownSequence(program);
}

}  // namespace kestro
