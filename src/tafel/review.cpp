#include "tafel/review.h"

#include "common/ways_out.h"

namespace kestro {

// Placeholder until the review lands.
void ReviewAndOutput(Program& program) { ShutdownSequence(program); }

}  // namespace kestro
