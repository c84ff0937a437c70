#include "shell/converter.h"

#include "common/prompts.h"
#include "platform/program_replacement.h"
#include "shell/error_handler.h"

namespace kestro {
void ConverterNotice(Program& program) {
  Console& console = program.console;
  console.Clear();
  console.WriteLine("BRIO to GEDCOM  and/or  GEDCOM to BRIO conversions can be made");
  console.WriteLine("with the VANTERO program that comes with BRIO, on the users' group disk #14.");
  console.WriteLine("The same package is on many bulletin boards as VANTERO.ZIP, by the same author.");
  console.LineBreak();
  console.WriteLine("If you have VANTERO.EXE loaded in your default directory");
  console.Write("you may access it  by entering <G> at this prompt. ");
  if (SingleKeyInput(program) != 'G') return;

  // KESTRO ends here: nothing of it may run after the converter started, and
  // a failure to start it can no longer be shown on KESTRO's screen.
  program.errorHandling = ErrorHandling::kOutOfForce;
  CloseAllFiles(program);
  console.Finish();
  try {
    ReplaceProgram(program.disk, kConverterProgram);
  } catch (const RunTimeError& error) {
    PlatformErrorReport(program, error.code);
  }
}

}  // namespace kestro
