#include "tafel/tafel.h"

namespace kestro {

// Placeholder until option 4 lands.
bool RunTinyTafel(Program& program) { ShutdownSequence(program); }

}  // namespace kestro
