#pragma once
// The fields of a typed line, as the field prompt cuts them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

// One field of a typed line, as the caller asks for it.
enum class FieldKind { kText, kNumber };
struct Field {
  std::string text;   // for kText
  double number = 0;  // for kNumber
};

// Cuts a typed line into fields of the given kinds (quoted text, comma
// separation, numbers with sign, decimals, exponent, &H/&B/&O/&Q and bare
// octal). Never fails: missing fields are empty text or 0.
std::vector<Field> SplitFields(std::string_view line, const std::vector<FieldKind>& kinds);

// A numeric field kept as a 16-bit integer: rounded to the nearest integer;
// fails with 6 outside -32768..32767.
std::int16_t FieldToInteger(double number);

}  // namespace kestro
