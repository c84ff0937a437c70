#include "common/program.h"

namespace kestro {

void CloseAllFiles(Program& program) {
  program.gedcomInput.reset();
  program.output.reset();
  program.configFile.reset();
  program.nameStore.reset();
}

}  // namespace kestro
