/*
 * Every way out ends with FinalExit throwing ProgramEnd. The completion path goes through the
 * shutdown sequence, which closes all files and runs the atShutdown work before the farewell line
 * and the colour reset.
 */
#include "common/ways_out.h"

#include "common/prompts.h"

namespace kestro {

void CompletionPath(Program& program) {
  program.console.Write("CONVERSION COMPLETED  ...WAIT");
  program.console.LineBreak();
  BeepAndWait(program);
  ShutdownSequence(program);
}

void ShutdownSequence(Program& program) {
  CloseAllFiles(program);
  program.atShutdown.RunAll();
  FinalExit(program);
}

void FinalExit(Program& program) {
  TextAtColumn(program, 15);
  program.console.Write("Thank you for using KESTRO");
  program.console.LineBreak();
  program.console.SetColours(program.foreground, program.background, 0);
  throw ProgramEnd{program.exitStatus};
}

}  // namespace kestro
