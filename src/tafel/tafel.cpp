#include "tafel/tafel.h"

#include "tafel/collection.h"
#include "tafel/review.h"
#include "tafel/submitter_header.h"

namespace kestro {

bool RunTinyTafel(Program& program) {
  if (!SubmitterHeader(program)) return false;
  StartCollection(program);
  ReviewAndOutput(program);
}

}  // namespace kestro
