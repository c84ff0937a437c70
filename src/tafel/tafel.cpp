/*
 * Runs option 4 for one chosen file: it takes the scratch pair, reads the submitter header, then
 * collects surnames and reviews the result.
 */
#include "tafel/tafel.h"

#include "tafel/collection.h"
#include "tafel/header.h"
#include "tafel/review.h"

namespace kestro {

bool RunTinyTafel(Program& program, TinyTafelRun& run) {
  run.TakePair();
  TinyTafelState& tafel = run.state();
  std::optional<GedcomInput> input = SubmitterHeader(program, tafel);
  if (!input) {
    // Esc at the header gives the pair back, so the caller can offer the file selection again.
    run.LetGoOfPair();
    return false;
  }
  StartCollection(program, tafel, run.store(), *input);
  ReviewAndOutput(program, tafel, run.store());
}

}  // namespace kestro
