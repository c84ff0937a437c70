#include "gedcom/soundex.h"

#include "platform/cp437.h"
#include "platform/unicode_text.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

// The digit of each letter A to Z; a blank means none.
constexpr std::string_view kSoundexTable = " 123 12  22455 12623 1 2 2";

// A blank goes too: the words of a surname such as van Buren are coded as
// one.
bool IsRemoved(char c) {
  return c == ' ' || c == '\'' || c == '_' || c == '-' || c == '(' || c == '#' || c == '*' ||
         c == '.' || c == ')' || (c >= '0' && c <= '9');
}

// The digit of a capital letter, blank for everything else.
char DigitOf(char capital) {
  if (capital < 'A' || capital > 'Z') return ' ';
  return kSoundexTable[static_cast<std::size_t>(capital - 'A')];
}

}  // namespace

std::string Soundex(std::string_view surname) {
  // Removals first, then only what stands before the first comma.
  std::string text;
  text.reserve(surname.size());
  for (char c : surname) {
    if (c == ',') break;
    if (!IsRemoved(c)) text += c;
  }
  if (text.empty()) return "Z000";
  if (text.size() == 1) return text + "000";

  std::string code(1, FoldUpper(text[0]));
  char previous = code[0];
  char lastDigit = DigitOf(previous);
  int coded = 1;
  for (std::size_t i = 1; i < text.size(); ++i) {
    char letter = FoldUpper(text[i]);
    // A K after a C, and the second of a doubled letter, count as vowels.
    if (letter == 'K' && previous == 'C') letter = 'A';
    if (letter == previous) letter = 'A';
    previous = letter;
    char digit = DigitOf(letter);
    if (digit == ' ') {
      lastDigit = ' ';
      continue;
    }
    if (digit != lastDigit) {
      if (++coded > 4) break;
      code += digit;
    }
    lastDigit = digit;
  }
  if (coded < 4) code += "000";
  return code.substr(0, 4);
}

std::string SoundexOfCp437(std::string_view surname) {
  bool ascii = true;
  for (const char c : surname) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return Soundex(surname);
  std::string utf8;
  for (const char c : surname) AppendUtf8(utf8, Cp437Glyph(static_cast<std::uint8_t>(c)));
  return SoundexOfUtf8(utf8);
}

std::string SoundexOfUtf8(std::string_view surname) {
  const std::string ascii = Utf8ToAscii(surname);
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  std::size_t first = 0;
  while (first < ascii.size() && ascii[first] != ',' && !isLetter(ascii[first])) ++first;
  if (first == ascii.size() || ascii[first] == ',') return "Z000";
  std::string code = Soundex(std::string_view(ascii).substr(first));
  code[0] = FoldUpper(code[0]);
  return code;
}

}  // namespace kestro
