#pragma once
// State, province and country names in place texts replaced by their
// abbreviations, by the 75 rows of the StateTable. A row changes only a
// whole field that is a state name, and nothing else of the place is lost:
// `Houston, Texas, USA` becomes `Houston,TX, USA`, while `Ebenezer Cem.,
// Parker Twp., Nevada Co.,` and `Tbilisi, , Georgia, Russian Empire` stay.
// Pure: the callers show the "+" marks and keep the count.
#include <cstddef>
#include <string>
#include <string_view>

namespace kestro {

// One row of the StateTable: a place name and its abbreviation.
struct StateRow {
  std::string_view placeName;
  std::string_view abbreviation;
};

inline constexpr std::size_t kStateTableSize = 75;

// The row of that index (0 to 74), in table order.
const StateRow& StateTableRow(std::size_t index);

// Where a place ends: as written, or perhaps cut to the length of a stored
// field, whose last field then counts as a United States or Canada country
// field where it begins one ("United States of A").
enum class PlaceEnd { kAsWritten, kMaybeCut };

// What AbbreviatePlace did: the row that changed the place and the
// abbreviation it put in (DC for the District of Columbia), or no change.
struct PlaceAbbreviation {
  std::size_t row = kStateTableSize;
  std::string_view abbreviation;
  bool Changed() const { return !abbreviation.empty(); }
};

// The place changed by the first StateTable row, in table order, that
// matches one of its fields; at most one change. The fields (the stretches
// between commas) examined are the last that is not empty, from the third
// on, and the one before it, from the second on, where that last field is
// a United States or Canada country field (USA, U.S.A., US, United States,
// United States of America, America, Canada; case-blind); empty fields are
// passed over. A row matches a field that is, blanks around it ignored, one
// of its search texts (the name, the name in capitals, the dotted form "Pa."
// and its capitals "PA.") or its name followed by "." (Mass., PENNSYLVANIA.);
// a row whose name holds a comma matches two neighbouring fields from the
// third on. Only the matched field or fields are replaced; what follows them
// stays, except that exactly ",United States" or ",UNITED STATES" becomes
// ",USA", and so does any tail of the District of Columbia rows. On a change
// the new place goes to `changed` (otherwise it is left as it was).
PlaceAbbreviation AbbreviatePlace(std::string_view place, std::string& changed,
                                  PlaceEnd end = PlaceEnd::kAsWritten);

}  // namespace kestro
