#include "gedcom/ending_memo.h"

#include <cstdint>
#include <cstring>

#include "common/vector_bytes.h"

namespace kestro {

EndingMemo::Entry* EndingMemo::Find(std::string_view place, std::size_t from, bool& found) {
  found = false;
  const std::string_view ending = place.substr(from);
  if (ending.size() > kLongest) return nullptr;
  // The key: the ending at the end of kLongest bytes, code 0 before it.
  std::array<char, kLongest> key{};
  if (place.size() >= kLongest) {
    // Read where the place ends, without a copy (a read of bytes just
    // copied in pieces is slow), the bytes before the ending masked out.
    static constexpr std::array<unsigned char, 2 * kLongest> kMasks = [] {
      std::array<unsigned char, 2 * kLongest> masks{};
      for (std::size_t i = kLongest; i < masks.size(); ++i) masks[i] = 0xFF;
      return masks;
    }();
    const char* const last = place.data() + place.size() - kLongest;
    const auto* const mask = kMasks.data() + ending.size();
    for (std::size_t half = 0; half < kLongest; half += 16) {
      AndBytes16(last + half, mask + half, key.data() + half);
    }
  } else {
    ending.copy(key.data() + kLongest - ending.size(), ending.size());
  }
  std::uint64_t words[4];
  std::memcpy(words, key.data(), sizeof words);
  std::uint64_t hash = ending.size();
  for (std::uint64_t word : words) hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
  Entry& entry = entries_[hash >> 56];
  found = entry.length == ending.size() && entry.ending == key;
  if (!found) {
    entry.ending = key;
    entry.length = kLongest + 1;  // kept once its change is known
  }
  return &entry;
}

void EndingMemo::Keep(Entry& entry, std::size_t length, std::string_view changedEnding,
                      std::string_view abbreviation) {
  if (changedEnding.size() > entry.changed.size()) return;
  entry.changes = !abbreviation.empty();
  entry.abbreviation = abbreviation;
  changedEnding.copy(entry.changed.data(), changedEnding.size());
  entry.changedLength = changedEnding.size();
  entry.length = length;
}

}  // namespace kestro
