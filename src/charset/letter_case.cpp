/*
 * Changes letter case in a text's own set. Each non-ASCII character is decoded with CharSetNext,
 * its code point mapped with UnicodeUpper or UnicodeLower, and the result re-encoded with
 * CharSetAppend. ASCII bytes take a direct shift, and whatever cannot be mapped and written back
 * is copied byte for byte. CharSetLettersIn reuses the one-character change: a character whose
 * bytes alter under a case change counts as a capital or a small letter.
 */
#include "charset/letter_case.h"

#include "charset/ansel_table.h"
#include "platform/unicode_text.h"

namespace kestro {
namespace {

char AsciiCase(char c, LetterCase letterCase) {
  if (letterCase == LetterCase::kUpper) return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// One character, marks not skipped.
std::size_t ChangeOne(CharSet set, std::string_view text, LetterCase letterCase,
                      std::string& out) {
  const auto byte = static_cast<unsigned char>(text[0]);
  // Bytes below 0x80 change by the ASCII rule alone, without decoding.
  if (byte < 0x80) {
    out += AsciiCase(text[0], letterCase);
    return 1;
  }
  const CharSetChar c = CharSetNext(set, text);
  if (c.valid) {
    const char32_t mapped =
        letterCase == LetterCase::kUpper ? UnicodeUpper(c.codePoint) : UnicodeLower(c.codePoint);
    // Writes the mapped letter only when it differs and the set holds it. Anything else falls
    // through and copies the original c.size bytes: ß maps to itself, and an invalid sequence is
    // kept as it stands.
    if (mapped != c.codePoint && CharSetAppend(set, mapped, out)) return c.size;
  }
  out.append(text.substr(0, c.size));
  return c.size;
}

}  // namespace

void CharSetChangeCase(CharSet set, std::string_view text, LetterCase letterCase,
                       std::string& out) {
  out.reserve(out.size() + text.size());
  while (!text.empty()) text.remove_prefix(ChangeOne(set, text, letterCase, out));
}

std::size_t CharSetChangeCaseOfOne(CharSet set, std::string_view text, LetterCase letterCase,
                                   std::string& out) {
  std::size_t taken = 0;
  // Leading ANSEL marks are copied unchanged and counted in the result, so the letter after them
  // is the one changed. A text of marks alone comes back whole and unchanged.
  if (set == CharSet::kAnsel) {
    while (taken < text.size() && AnselIsMark(static_cast<std::uint8_t>(text[taken]))) {
      out += text[taken++];
    }
    if (taken == text.size()) return taken;
  }
  return taken + ChangeOne(set, text.substr(taken), letterCase, out);
}

CharSetLetters CharSetLettersIn(CharSet set, std::string_view text) {
  CharSetLetters letters;
  std::string other;
  while (!text.empty()) {
    const char c = text[0];
    if (static_cast<unsigned char>(c) < 0x80) {
      letters.capital |= c >= 'A' && c <= 'Z';
      letters.small |= c >= 'a' && c <= 'z';
      text.remove_prefix(1);
      continue;
    }
    // A letter is a capital where its small letter differs, and so on.
    other.clear();
    // Both calls read the same character, so both take `size` bytes. Example: an ANSEL mark before
    // "e" is unchanged by lower-casing but becomes mark plus "E" by upper-casing, so it counts as
    // a small letter only.
    const std::size_t size = CharSetChangeCaseOfOne(set, text, LetterCase::kLower, other);
    letters.capital |= std::string_view(other) != text.substr(0, size);
    other.clear();
    CharSetChangeCaseOfOne(set, text, LetterCase::kUpper, other);
    letters.small |= std::string_view(other) != text.substr(0, size);
    text.remove_prefix(size);
  }
  return letters;
}

}  // namespace kestro
