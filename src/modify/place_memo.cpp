/*
 * Remembers the place-abbreviation rule's answers, keyed by each place's text from its first comma
 * on, so a repeated place costs one hash lookup. Abbreviate finds the key, probes the
 * open-addressed slots by Hash, and on a hit rebuilds the result from this place's head plus the
 * stored tail. On a miss it runs AbbreviatePlace and, while room remains, records the key and tail
 * in the shared texts_ buffer.
 */
#include "modify/place_memo.h"

#include <cstring>

namespace kestro {

// Twice kMost slots keep the table at most half full, so every probe reaches an empty slot.
PlaceMemo::PlaceMemo() : slots_(2 * kMost) { texts_.reserve(kMostText); }

std::uint32_t PlaceMemo::Hash(std::string_view text) {
  // Eight bytes at a time.
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  std::uint64_t hash = text.size() * kMultiplier;
  const auto mix = [&](std::uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  };
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    mix(word);
  }
  // An 11-byte text, for example: bytes 0 to 7 were mixed above, and bytes 3 to 10 are mixed here.
  if (at < text.size() && text.size() >= 8) {
    // The last eight bytes, some of them mixed in already.
    std::uint64_t word;
    std::memcpy(&word, text.data() + text.size() - 8, 8);
    mix(word);
  } else if (at < text.size()) {
    std::uint64_t word = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
      // Shorter texts pack their bytes low first, with byte i at bit 8*i.
      word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i - at));
    }
    mix(word);
  }
  return static_cast<std::uint32_t>(hash);
}

PlaceAbbreviation PlaceMemo::Abbreviate(std::string_view place, std::string& changed) {
  const void* const comma = std::memchr(place.data(), ',', place.size());
  if (comma == nullptr) return {};
  const std::size_t first = static_cast<std::size_t>(static_cast<const char*>(comma) - place.data());
  const std::string_view key = place.substr(first);
  // A place with one comma has no field the rule looks at.
  if (std::memchr(key.data() + 1, ',', key.size() - 1) == nullptr) return {};

  const std::uint32_t hash = Hash(key);
  const std::size_t mask = slots_.size() - 1;
  std::size_t index = hash & mask;
  for (;; index = (index + 1) & mask) {
    const Slot& slot = slots_[index];
    if (slot.key == 0) break;
    if (slot.hash == hash && slot.key == key.size() &&
        std::memcmp(texts_.data() + slot.at, key.data(), key.size()) == 0) {
      if (slot.change.Changed()) {
        // The head comes from this place, since places sharing a key can differ before the first
        // comma.
        changed.assign(place.data(), first);
        changed.append(texts_, slot.at + slot.key, slot.tail);
      }
      return slot.change;
    }
  }

  const PlaceAbbreviation change = AbbreviatePlace(place, changed);
  // The tail is stored right after the key, so it starts at at + key.
  const std::size_t tail = change.Changed() ? changed.size() - first : 0;
  // Once full, the memo keeps what it has: the places a file names most
  // come early and often.
  if (used_ >= kMost || texts_.size() + key.size() + tail > kMostText) return change;
  // index is the empty slot where the probe stopped.
  Slot& slot = slots_[index];
  slot.at = static_cast<std::uint32_t>(texts_.size());
  slot.key = static_cast<std::uint32_t>(key.size());
  slot.tail = static_cast<std::uint32_t>(tail);
  slot.hash = hash;
  slot.change = change;
  texts_.append(key);
  if (tail > 0) texts_.append(changed, first, tail);
  ++used_;
  return change;
}

}  // namespace kestro
