#include "tafel/year_text.h"

#include <cstddef>

namespace kestro {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void YearText(std::string_view dateValue, std::string& year) {
  year.clear();
  const std::size_t size = dateValue.size();
  std::size_t i = 0;
  while (i < size) {
    if (!IsDigit(dateValue[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < size && IsDigit(dateValue[i])) ++i;
    const std::size_t length = i - start;
    if (length != 3 && length != 4) continue;
    // Dates such as 185? or 1850? name no year for sure.
    if (start > 0 && dateValue[start - 1] == '?') continue;
    if (i < size && dateValue[i] == '?') continue;
    if (length == 3) year += '0';
    year.append(dateValue.substr(start, length));
    return;
  }
}

}  // namespace kestro
