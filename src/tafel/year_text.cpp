#include "tafel/year_text.h"

#include <cstddef>
#include <cstring>

namespace kestro {
namespace {

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

}  // namespace

std::string_view YearText(std::string_view dateValue, YearDigits& digits) {
  // Runs once per birth of a scan: pointers and a fixed-size copy, nothing
  // that calls out.
  const char* const begin = dateValue.data();
  const char* const end = begin + dateValue.size();
  const char* at = begin;
  while (at != end) {
    if (!IsDigit(*at)) {
      ++at;
      continue;
    }
    const char* const start = at;
    do ++at;
    while (at != end && IsDigit(*at));
    const auto length = static_cast<std::size_t>(at - start);
    if (length != 3 && length != 4) continue;
    // Dates such as 185? or 1850? name no year for sure.
    if (start != begin && start[-1] == '?') continue;
    if (at != end && *at == '?') continue;
    if (length == 3) {
      digits[0] = '0';
      std::memcpy(digits.data() + 1, start, 3);
    } else {
      std::memcpy(digits.data(), start, 4);
    }
    return std::string_view(digits.data(), digits.size());
  }
  return {};
}

}  // namespace kestro
