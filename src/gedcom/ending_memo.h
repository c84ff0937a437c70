#pragma once
// What the row tests make of the endings of places (from the second comma on:
// the state and the country, mostly), which alone decide a place's change.
// A database holds few different endings, so the last ones met are
// remembered.
#include <array>
#include <cstddef>
#include <string_view>

namespace kestro {

class EndingMemo {
 public:
  static constexpr std::size_t kLongest = 32;  // longer endings are not kept

  struct Entry {
    std::array<char, kLongest> ending{};  // at the end, code 0 before it
    std::size_t length = kLongest + 1;    // none kept yet
    bool changes = false;
    std::array<char, kLongest + 8> changed{};
    std::size_t changedLength = 0;
    std::string_view abbreviation;
  };

  // The entry for the ending of `place` from `from` on: `found` tells
  // whether it holds that ending; otherwise it is the one to keep it in. Null
  // for an ending too long.
  Entry* Find(std::string_view place, std::size_t from, bool& found);

  // Keeps in `entry` (from Find) the change of an ending of `length` bytes:
  // the ending as changed and the abbreviation used (empty when none).
  static void Keep(Entry& entry, std::size_t length, std::string_view changedEnding,
                   std::string_view abbreviation);

 private:
  std::array<Entry, 256> entries_;
};

}  // namespace kestro
