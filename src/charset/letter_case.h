#pragma once
// Capitals and small letters of a text in its own set, character by
// character, changing no other byte.
#include <string>
#include <string_view>

#include "charset/char_set.h"

namespace kestro {

enum class LetterCase { kUpper, kLower };

// Appends `text` to `out` with every letter in `letterCase` by Unicode's
// simple mappings, where the set holds the mapped letter; every other byte
// stays as it stands, sequences the set does not hold among them. In ANSEL
// a mark is a character of its own, so the letter after it is the one
// that changes. REQUIRES: the set is not UTF-16 (such text is changed in
// its UTF-8 form).
void CharSetChangeCase(CharSet set, std::string_view text, LetterCase letterCase,
                       std::string& out);

// Changes the one character at the start of `text` to `letterCase`,
// appending it to `out`; gives the number of bytes it took. Marks before a
// letter (ANSEL) are copied and the letter after them changed.
// REQUIRES: as CharSetChangeCase; text not empty.
std::size_t CharSetChangeCaseOfOne(CharSet set, std::string_view text, LetterCase letterCase,
                                   std::string& out);

// Whether a text holds a capital and a small letter: letters whose other
// case the set holds (ANSEL's marks and a letter such as ß count as
// neither). REQUIRES: as CharSetChangeCase.
struct CharSetLetters {
  bool capital = false;
  bool small = false;
};
CharSetLetters CharSetLettersIn(CharSet set, std::string_view text);

}  // namespace kestro
