/*
 * Cuts typed lines into text and number fields. SplitFields moves one position through the line,
 * taking quoted or comma-bounded text, or numbers read by ReadNumber. ReadNumber handles the &
 * radix forms and decimals with E or D exponents. FieldToInteger then narrows a number to 16 bits.
 */
#include "common/fields.h"

#include <cmath>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // 99 exceeds every radix used, so any other character ends a run of digits.
  return 99;
}

// Reads a radix number after "&"; the value wraps as a 16-bit word does.
double ReadRadix(std::string_view line, std::size_t& pos, int radix) {
  std::uint64_t value = 0;
  while (pos < line.size() && DigitValue(line[pos]) < radix) {
    value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(DigitValue(line[pos]));
    // Clamping at 32 bits keeps the multiplication from overflowing on long digit strings.
    if (value > 0xFFFFFFFFULL) value = 0xFFFFFFFFULL;
    ++pos;
  }
  // Values from 0x8000 to 0xFFFF read as signed 16-bit: &HFFFF is -1 and &H8000 is -32768, while
  // &H10000 stays 65536.
  if (value <= 0xFFFF && value >= 0x8000) return static_cast<double>(static_cast<std::int64_t>(value) - 0x10000);
  return static_cast<double>(value);
}

double ReadNumber(std::string_view line, std::size_t& pos) {
  if (pos < line.size() && line[pos] == '&') {
    std::size_t start = pos++;
    if (pos < line.size()) {
      char kind = FoldUpper(line[pos]);
      if (kind == 'H') return ReadRadix(line, ++pos, 16);
      if (kind == 'B') return ReadRadix(line, ++pos, 2);
      if (kind == 'O' || kind == 'Q') return ReadRadix(line, ++pos, 8);
      // A digit right after '&' with no letter is octal, so "&17" is 15. "&9" or a lone "&" falls
      // through: pos returns to the '&' and the value is 0.
      if (DigitValue(line[pos]) < 8) return ReadRadix(line, pos, 8);
    }
    pos = start;
    return 0;
  }
  // Sign, digits, decimal point and digits, exponent: the longest prefix that
  // forms a number.
  std::size_t p = pos;
  std::string text;
  if (p < line.size() && (line[p] == '+' || line[p] == '-')) text += line[p++];
  bool digits = false;
  while (p < line.size() && IsDigit(line[p])) { text += line[p++]; digits = true; }
  if (p < line.size() && line[p] == '.') {
    text += line[p++];
    while (p < line.size() && IsDigit(line[p])) { text += line[p++]; digits = true; }
  }
  // A lone sign or dot is no number: pos is left unmoved and 0 is returned.
  if (!digits) return 0;
  // D marks an exponent as E does, and it is rewritten as 'e' so that strtod accepts it: "1.5D2"
  // gives 150.
  if (p < line.size() && (line[p] == 'E' || line[p] == 'e' || line[p] == 'D' || line[p] == 'd')) {
    std::size_t q = p + 1;
    std::string exponent = "e";
    if (q < line.size() && (line[q] == '+' || line[q] == '-')) exponent += line[q++];
    // Without digits after it the E is not consumed, so "3E" reads 3 and leaves pos at the E.
    if (q < line.size() && IsDigit(line[q])) {
      while (q < line.size() && IsDigit(line[q])) exponent += line[q++];
      text += exponent;
      p = q;
    }
  }
  pos = p;
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

std::vector<Field> SplitFields(std::string_view line, const std::vector<FieldKind>& kinds) {
  std::vector<Field> fields(kinds.size());
  std::size_t pos = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\n')) ++pos;
    if (kinds[i] == FieldKind::kText) {
      if (pos < line.size() && line[pos] == '"') {
        std::size_t close = line.find('"', pos + 1);
        if (close == std::string_view::npos) close = line.size();
        fields[i].text = std::string(line.substr(pos + 1, close - pos - 1));
        // An unclosed quote takes the rest of the line.
        pos = close < line.size() ? close + 1 : close;
      } else {
        // Unquoted text keeps any spaces before the comma; leading ones were skipped above.
        std::size_t comma = line.find(',', pos);
        if (comma == std::string_view::npos) comma = line.size();
        fields[i].text = std::string(line.substr(pos, comma - pos));
        pos = comma;
      }
    } else {
      fields[i].number = ReadNumber(line, pos);
      while (pos < line.size() && line[pos] == ' ') ++pos;
    }
    // Only one comma is consumed. A field that stopped elsewhere, as "12X" does, leaves pos at X,
    // so a following text field starts with "X" and a following number field reads 0.
    if (pos < line.size() && line[pos] == ',') ++pos;
  }
  return fields;
}

std::int16_t FieldToInteger(double number) {
  double rounded = std::round(number);
  // The negated range test also catches NaN. std::round takes halves away from zero, so 32767.4
  // gives 32767 but 32767.5 gives 32768 and fails with 6.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw RunTimeError{kErrorOverflow};
  return static_cast<std::int16_t>(rounded);
}

}  // namespace kestro
