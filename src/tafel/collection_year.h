#pragma once
// The birth year of a GEDCOM date value, as the collection stores it.
#include <array>
#include <string_view>

namespace kestro {

// Room for the year text of one date value, reused by the caller so that a
// scan neither allocates nor copies a string per date.
using YearDigits = std::array<char, 4>;

// The year text of a date value: the first run of three or four digits that
// is not part of a longer run and touches no "?" (an uncertain year is
// passed over like a day number), a three-digit run with a leading 0 added;
// empty when the value holds none. The text lies in `digits`.
std::string_view YearText(std::string_view dateValue, YearDigits& digits);

}  // namespace kestro
