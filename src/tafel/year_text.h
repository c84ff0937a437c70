#pragma once
// The birth year of a GEDCOM date value, as the collection stores it.
#include <string>
#include <string_view>

namespace kestro {

// The year text of a date value: the first run of three or four digits that
// is not part of a longer run and touches no "?" (an uncertain year is
// passed over like a day number), a three-digit run with a leading 0 added;
// empty when the value holds none. `year` is reused by the caller so that a
// scan does not allocate per date.
void YearText(std::string_view dateValue, std::string& year);

}  // namespace kestro
