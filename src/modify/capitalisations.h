#pragma once
// Surname capitalisations: up to six surnames the user types before a
// first-letter-caps copy (such as McDonald or deGast), written with their own
// capitals wherever a surname in a name line begins with them.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charset/char_set.h"
#include "common/program.h"

namespace kestro {

struct SurnameCapitalizations {
  static constexpr int kSlots = 6;
  // Each slot's text as typed. Before the dialogue the slots show examples.
  std::array<std::string, kSlots> text{"McDonald", "O'Brien",    "DeLong",
                                       "Adams-StJohn", "KitzMiller", "deGast"};
  // Each slot's text folded to lower case; filled when the dialogue ends.
  std::array<std::string, kSlots> lowerText;
  // Each slot in force as typed, in UTF-8: `text` holds it in CP437 (a word
  // with a character CP437 lacks in its ASCII transliteration), this keeps
  // every character for the files in other sets.
  std::array<std::string, kSlots> utf8Text;
  // Slots 1 to entryCount are in force; the examples in the others are not.
  int entryCount = 0;
};

// Runs the dialogue that asks for surname capitalisations, one reply at a
// time through the field prompt (any character typed), until an empty reply. The sixth and later
// entries each go into slot 6. Leaves the screen cleared. Throws only what
// the console throws (InputEnded, SignalReceived).
SurnameCapitalizations AskSurnameCapitalizations(Program& program);

// Stores one non-empty reply (CP437) as the dialogue does and raises the
// entry count.
void AddSurnameCapitalization(SurnameCapitalizations& capitalizations, const std::string& reply);
// The same for a reply typed in UTF-8.
void AddTypedSurnameCapitalization(SurnameCapitalizations& capitalizations,
                                   std::string_view utf8Reply);

// The matching step for one name line in which everything after the seventh
// character is already lower case. `delimiter` is the 1-based position of the
// first "/" at or after position 8, 0 when there is none. Tries the slots in
// force in order against the text right after the delimiter; the first whose
// lower-case form is a prefix of it has that prefix replaced by the slot's
// text as typed. Returns whether a slot matched.
bool ApplySurnameCapitalization(const SurnameCapitalizations& capitalizations,
                                std::span<char> line, std::size_t delimiter);

// The capitalisations in force written in a file's own set, for the files
// that are neither CP437 nor ASCII: each slot's text as typed and its small
// letters, both in the set.
struct CapitalizationsInSet {
  struct Slot {
    std::string lower;
    std::string typed;
  };
  std::vector<Slot> slots;
};
CapitalizationsInSet CapitalizationsIn(CharSet set, const SurnameCapitalizations& capitalizations);

}  // namespace kestro
