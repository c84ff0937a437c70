#pragma once
// State, province and country names in place texts replaced by their
// abbreviations, by the 75 rows of the StateTable. Only the place from its
// second comma on is examined, so a state name used as a town or county
// (fields 1 and 2) is never changed.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/program.h"

namespace kestro {

// One row of the StateTable: a place name and its abbreviation.
struct StateRow {
  std::string_view placeName;
  std::string_view abbreviation;
};

inline constexpr std::size_t kStateTableSize = 75;

// The row of that index (0 to 74), in table order.
const StateRow& StateTableRow(std::size_t index);

// The row test: changes `place` by row `index` when one of the row's four
// search texts (the name, the name in capitals, the dotted form "Pa." and its
// capitals "PA.") stands from the second comma on as a whole word (no letter
// or hyphen right before or after it), in a field that is the place's last
// or is followed only by a United States or Canada country field. On a change
// writes "+" and the abbreviation used to the screen and raises
// Program::abbreviationCount. Returns whether the place changed. A place
// `cutShort` was cut to the length of a stored field: a last field that
// begins a United States or Canada name counts as that country.
bool StateRowTest(Program& program, std::string& place, std::size_t index,
                  bool cutShort = false);

// Changes `place` by the first StateTable row, in table order, whose row test
// changes it (at most one change). On a change writes "+" and the
// abbreviation to the screen and raises Program::abbreviationCount. Returns
// whether the place changed.
bool AbbreviatePlace(Program& program, std::string& place);
// The same on a place that stays as it is: where it changes, `changed` is
// set to the changed place, and "+" and the abbreviation are appended to
// `marks` for the caller to write to the screen.
bool AbbreviatePlace(Program& program, std::string_view place, std::string& changed,
                     std::string& marks);

// For tests: forgets the place endings remembered on this thread (the
// changes of recent endings are kept from call to call), so that no test
// depends on the places of the tests before it.
void ForgetPlaceEndings();

}  // namespace kestro
