#pragma once
// The two number forms: " 14 " on the screen, " 14" as text; "-3 " and "-3";
// and the one reading of a number in a text.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/program.h"

namespace kestro {

std::string NumberOnScreen(std::int64_t value);
std::string NumberText(std::int64_t value);
// Writes the screen form at the cursor.
void WriteNumber(Program& program, std::int64_t value);

// The number a text begins with: leading blanks skipped, then a sign ('+'
// or '-') when `signAllowed`, then the digits up to the first other
// character; no digits give 0. Digits beyond the ninth no longer count, so
// any text gives a value without overflow. Inline: the scan reads the year
// of every person by it.
inline long LeadingNumber(std::string_view text, bool signAllowed = false) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (signAllowed && i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i++] == '-';
  }
  long value = 0;
  for (; i < text.size() && static_cast<unsigned char>(text[i] - '0') < 10; ++i) {
    if (value < 100000000) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace kestro
