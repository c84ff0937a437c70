#include "tafel/review.h"

#include "tafel/collection.h"
#include "tafel/control_menu.h"
#include "tafel/name_review.h"
#include "tafel/output_options.h"

namespace kestro {

void ReviewAndOutput(Program& program) {
  ReviewState review;
  ReviewStep step = ReviewStep::kDeleteFromTop;
  for (;;) {
    switch (step) {
      case ReviewStep::kDeleteFromTop:
      case ReviewStep::kDeleteAtQuestion:
      case ReviewStep::kDeleteAtPrompt:
        step = DeleteDialogue(program, review, step);
        break;
      case ReviewStep::kInterestFromTop:
      case ReviewStep::kInterestAtPrompt:
        step = InterestDialogue(program, review, step);
        break;
      case ReviewStep::kControlMenu:
        step = ControlMenu(program, review);
        break;
      case ReviewStep::kMerge:
        // After a merge the review starts again in the delete dialogue; when
        // no file was named, the control menu follows.
        step = MergeDialogue(program) ? ReviewStep::kDeleteFromTop : ReviewStep::kControlMenu;
        break;
      case ReviewStep::kOutput:
        OutputOptionsAndReport(program);
    }
  }
}

}  // namespace kestro
