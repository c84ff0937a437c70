/*
 * Builds the text form, a sign place (blank or '-') and then the digits, and the screen form,
 * which adds one trailing blank.
 */
#include "common/number_forms.h"

namespace kestro {

std::string NumberText(std::int64_t value) {
  std::string text(1, value < 0 ? '-' : ' ');
  // Negating as unsigned keeps the lowest int64 value from overflowing.
  text += std::to_string(value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                   : static_cast<unsigned long long>(value));
  return text;
}

std::string NumberOnScreen(std::int64_t value) { return NumberText(value) + " "; }

void WriteNumber(Program& program, std::int64_t value) {
  program.console.Write(NumberOnScreen(value));
}

}  // namespace kestro
