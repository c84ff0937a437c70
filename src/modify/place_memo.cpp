#include "modify/place_memo.h"

#include <cstring>

namespace kestro {

PlaceAbbreviation PlaceMemo::Abbreviate(std::string_view place, std::string& changed) {
  const void* const comma = std::memchr(place.data(), ',', place.size());
  if (comma == nullptr) return {};
  const std::size_t first = static_cast<std::size_t>(static_cast<const char*>(comma) - place.data());
  const std::string_view tail = place.substr(first);
  // A place with one comma has no field the rule looks at.
  if (std::memchr(tail.data() + 1, ',', tail.size() - 1) == nullptr) return {};
  if (const auto found = answers_.find(tail); found != answers_.end()) {
    if (found->second.change.Changed()) {
      changed.assign(place.substr(0, first));
      changed += found->second.changedTail;
    }
    return found->second.change;
  }
  const PlaceAbbreviation change = AbbreviatePlace(place, changed);
  if (answers_.size() >= kMost) answers_.clear();
  Answer& answer = answers_.try_emplace(std::string(tail)).first->second;
  answer.change = change;
  if (change.Changed()) answer.changedTail.assign(changed, first);
  return change;
}

}  // namespace kestro
