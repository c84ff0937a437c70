#include "tafel/review.h"

#include "tafel/collection_merge.h"
#include "tafel/estimate.h"
#include "tafel/output_options.h"
#include "tafel/review_menu.h"
#include "tafel/review_names.h"

namespace kestro {

void ReviewAndOutput(Program& program, TinyTafelState& tafel, NameStore& store) {
  ReviewState review;
  ReviewStep step = ReviewStep::kDeleteFromTop;
  for (;;) {
    switch (step) {
      case ReviewStep::kDeleteFromTop:
      case ReviewStep::kDeleteAtQuestion:
      case ReviewStep::kDeleteAtPrompt:
        step = DeleteDialogue(program, tafel, store, review, step);
        break;
      case ReviewStep::kInterestFromTop:
      case ReviewStep::kInterestAtPrompt:
        step = InterestDialogue(program, tafel, store, review, step);
        break;
      case ReviewStep::kControlMenu:
        step = ControlMenu(program, tafel, store, review);
        break;
      case ReviewStep::kMerge:
        // After a merge the review starts again in the delete dialogue; when
        // no file was named, the control menu follows.
        step = MergeDialogue(program, tafel, store) ? ReviewStep::kDeleteFromTop
                                                    : ReviewStep::kControlMenu;
        break;
      case ReviewStep::kEstimate:
        // Like a merge, the estimate brings surnames: the review starts again.
        EstimateUndatedSurnames(program, tafel, store, *store.undated);
        step = ReviewStep::kDeleteFromTop;
        break;
      case ReviewStep::kOutput:
        OutputOptionsAndReport(program, tafel, store);
    }
  }
}

}  // namespace kestro
