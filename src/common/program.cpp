#include "common/program.h"

#include "platform/clock.h"

namespace kestro {

void CloseAllFiles(Program& program) {
  // The line reader reads through the input file, so it goes first.
  program.gedcomLines.reset();
  program.gedcomInput.reset();
  program.output.reset();
  program.configFile.reset();
  program.nameStore.reset();
}

const Clock& ProgramClock(const Program& program) {
  return program.clock != nullptr ? *program.clock : SystemClock();
}

}  // namespace kestro
