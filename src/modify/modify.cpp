#include "modify/modify.h"

namespace kestro {

// Placeholder until option 3 lands.
void RunModification(Program&) {}

}  // namespace kestro
