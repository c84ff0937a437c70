#include "shell/converter.h"

namespace kestro {

void ConverterNotice(Program&) {}

}  // namespace kestro
