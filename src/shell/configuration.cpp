#include "shell/configuration.h"

namespace kestro {

void ConfigureAndSelect(Program&) {}

}  // namespace kestro
