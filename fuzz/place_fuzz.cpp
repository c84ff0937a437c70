// Abbreviates arbitrary place texts: never a crash, and a change keeps
// everything in front of the field it replaces and everything behind it
// (but a United States country written as USA).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gedcom/state_table.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view place(reinterpret_cast<const char*>(data), size);
  for (PlaceEnd end : {PlaceEnd::kAsWritten, PlaceEnd::kMaybeCut}) {
    std::string changed;
    const PlaceAbbreviation change = AbbreviatePlace(place, changed, end);
    if (!change.Changed()) {
      if (!changed.empty()) std::abort();
      continue;
    }
    // The replaced field starts right after a comma, never in the first
    // field; the abbreviation's letters may stand earlier too, so some
    // place of them must hold all of this.
    bool found = false;
    for (std::size_t at = changed.find(change.abbreviation, place.find(',') + 1);
         at != std::string::npos && !found;
         at = changed.find(change.abbreviation, at + 1)) {
      const std::string_view tail =
          std::string_view(changed).substr(at + change.abbreviation.size());
      found = place.substr(0, at) == changed.substr(0, at) && place[at - 1] == ',' &&
              (tail == ",USA" || place.ends_with(tail)) && (tail.empty() || tail.front() == ',');
    }
    if (!found) std::abort();
  }
  return 0;
}
