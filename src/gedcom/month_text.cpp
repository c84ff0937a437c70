/*
 * Looks up the first two characters of a date text in a twelve-row table, returning that row's
 * month text or an empty string.
 */
#include "gedcom/month_text.h"

#include <array>
#include <utility>

namespace kestro {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kMonthTable = {{
    {"01", " Jan"}, {"02", " Feb"}, {"03", " Mar"}, {"04", " Apr"},
    {"05", " May"}, {"06", " Jun"}, {"07", " Jul"}, {"08", " Aug"},
    {"09", " Sep"}, {"10", " Oct"}, {"11", " Nov"}, {"12", " Dec"},
}};

}  // namespace

std::string MonthTextOf(std::string_view dateText) {
  // A text shorter than two characters gives a shorter view, which matches no row.
  std::string_view digits = dateText.substr(0, 2);
  for (const auto& [month, text] : kMonthTable) {
    if (digits == month) return std::string(text);
  }
  return "";
}

}  // namespace kestro
