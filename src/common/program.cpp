#include "common/program.h"

namespace kestro {

void CloseAllFiles(Program& program) {
  program.filesToClose.RunAll();
  program.output.reset();
  program.configFile.reset();
  program.nameStore.reset();
}

}  // namespace kestro
