#pragma once
// The place rule remembered: a file names the same county, state and
// country again and again, and the rule's answer depends only on the place
// from its first comma on (the first field is never a state). A place seen
// before, from that comma on, costs one lookup.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gedcom/state_table.h"

namespace kestro {

class PlaceMemo {
 public:
  // As AbbreviatePlace (PlaceEnd::kAsWritten).
  PlaceAbbreviation Abbreviate(std::string_view place, std::string& changed);

 private:
  // What the rule made of a place from its first comma on: the row and the
  // abbreviation, and the new text from that comma on (when it changed).
  struct Answer {
    PlaceAbbreviation change;
    std::string changedTail;
  };
  // At most this many places are remembered; then the memo starts afresh.
  static constexpr std::size_t kMost = 1 << 14;
  // Looked up by the place's own bytes, without a copy.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };
  std::unordered_map<std::string, Answer, Hash, std::equal_to<>> answers_;
};

}  // namespace kestro
