/*
 * Closes the program's files after running the options' own file cleanups, and picks the given
 * clock or the system clock.
 */
#include "common/program.h"

#include "platform/clock.h"

namespace kestro {

void CloseAllFiles(Program& program) {
  program.filesToClose.RunAll();
  program.output.reset();
  program.configFile.reset();
}

const Clock& ProgramClock(const Program& program) {
  return program.clock != nullptr ? *program.clock : SystemClock();
}

}  // namespace kestro
