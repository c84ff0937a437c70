#pragma once
// The review screen: a status line (two after a merge) and the stored
// surnames in pages of up to 80, five to a line, each shown with its
// interest marks around it.
#include <optional>

#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"

namespace kestro {

// What the review remembers between its screens: how many surnames the last
// page showed. 80 means the page was full and the walk of the store stands
// where it stopped, so a further page can follow.
struct ReviewState {
  int pageCount = 0;
  // The entry the walk stands on that found no room on the last page (long
  // surnames take more lines): a further page follows and begins with it.
  std::optional<NameEntry> heldEntry;
};

inline constexpr int kReviewPageSize = 80;

// Whether a further page may follow the last one shown.
inline bool PagePending(const ReviewState& review) {
  return review.pageCount == kReviewPageSize || review.heldEntry.has_value();
}

// Clears the screen, shows the status line(s), rewinds the walk of the store
// and shows the first page.
void ShowReviewScreen(Program& program, const TinyTafelState& tafel, NameStore& store,
                      ReviewState& review);

// Shows up to 80 further surnames from where the walk stands, ending the
// page early before a surname that would take a 17th line of names, so the
// status line stays on the screen.
void ShowNextPage(Program& program, const TinyTafelState& tafel, NameStore& store,
                  ReviewState& review);

}  // namespace kestro
