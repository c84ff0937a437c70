#include "tafel/tafel.h"

#include "tafel/collection.h"
#include "tafel/header.h"
#include "tafel/review.h"
#include "tafel/tiny_tafel_run.h"

namespace kestro {

bool RunTinyTafel(Program& program) {
  TinyTafelRun run(program);
  std::optional<GedcomInput> input = SubmitterHeader(program);
  if (!input) return false;
  StartCollection(program, run.store(), *input);
  ReviewAndOutput(program, run.store());
}

}  // namespace kestro
