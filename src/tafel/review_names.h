#pragma once
// The name review: the delete dialogue and the interest-level dialogue, and
// the look-up of a typed name that both use.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/review_screen.h"
#include "tafel/review_step.h"
#include "tafel/tafel_state.h"

namespace kestro {

// The names of a typed list: the text cut at its "$" signs; the first name
// is always taken (even empty), the first empty one after it ends the list.
std::vector<std::string> SplitNameList(std::string_view typed);

// The stored form of a typed name: the surname of the entry whose key is
// the name's (found without regard to case). Otherwise shows the three
// not-found lines, beeps and waits a second, and gives nothing.
std::optional<std::string> LookUpName(Program& program, const TinyTafelState& tafel,
                                      NameStore& store, std::string_view typed);
// The same for a name already in the Tiny Tafel's text (UTF-8 when its
// store is UTF-8).
std::optional<std::string> LookUpTafelName(Program& program, NameStore& store,
                                           std::string_view name);

// The delete dialogue from the step `entry` (kDeleteFromTop,
// kDeleteAtQuestion or kDeleteAtPrompt); returns the step that follows.
ReviewStep DeleteDialogue(Program& program, TinyTafelState& tafel, NameStore& store,
                          ReviewState& review, ReviewStep entry);

// The interest-level dialogue from the step `entry` (kInterestFromTop or
// kInterestAtPrompt); returns the step that follows.
ReviewStep InterestDialogue(Program& program, TinyTafelState& tafel, NameStore& store,
                            ReviewState& review, ReviewStep entry);

}  // namespace kestro
