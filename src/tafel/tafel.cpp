#include "tafel/tafel.h"

#include "tafel/collection.h"
#include "tafel/review.h"
#include "tafel/submitter_header.h"

namespace kestro {

bool RunTinyTafel(Program& program) {
  std::optional<GedcomInput> input = SubmitterHeader(program);
  if (!input) return false;
  StartCollection(program, *input);
  ReviewAndOutput(program);
}

}  // namespace kestro
