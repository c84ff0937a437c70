#pragma once
// State, province and country names in place texts replaced by their
// abbreviations, by the 75 rows of the StateTable.
#include <string>

#include "common/program.h"

namespace kestro {

// Changes `place` by the first StateTable row, in table order, whose row test
// changes it (at most one change). On a change writes "+" and the
// abbreviation to the screen and raises Program::abbreviationCount. Returns
// whether the place changed.
bool AbbreviatePlace(Program& program, std::string& place);

}  // namespace kestro
