#pragma once
// The month of today's date as the Tiny Tafel date line writes it: a blank
// and three English letters (" Jan" ... " Dec").
#include <string>
#include <string_view>

namespace kestro {

// The month text for a date text "MM-DD-YYYY": the row of its first two
// characters, or "" when they name no month.
std::string MonthTextOf(std::string_view dateText);

}  // namespace kestro
