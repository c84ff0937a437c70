#pragma once
// The place rule remembered: a file names the same county, state and
// country again and again, and the rule's answer depends only on the place
// from its first comma on (the first field is never a state). A place seen
// before, from that comma on, costs one lookup.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/state_table.h"

namespace kestro {

class PlaceMemo {
 public:
  PlaceMemo();
  // As AbbreviatePlace (PlaceEnd::kAsWritten).
  PlaceAbbreviation Abbreviate(std::string_view place, std::string& changed);

 private:
  // A place remembered from its first comma on (`key` bytes of the texts
  // from `at`), with what the rule made of it: the row and the
  // abbreviation, and the new text from that comma on (the `tail` bytes
  // after the key) where it changed. Open addressing, by the key's hash.
  struct Slot {
    std::uint32_t at = 0;
    std::uint32_t key = 0;  // 0: an empty slot (a remembered key has 2 commas)
    std::uint32_t tail = 0;
    std::uint32_t hash = 0;
    PlaceAbbreviation change;
  };
  static std::uint32_t Hash(std::string_view text);

  // At most this many places are remembered, and no more text than this.
  static constexpr std::size_t kMost = 1 << 15;
  static constexpr std::size_t kMostText = std::size_t{2} << 20;
  std::vector<Slot> slots_;  // twice kMost, a power of two
  std::size_t used_ = 0;
  std::string texts_;
};

}  // namespace kestro
