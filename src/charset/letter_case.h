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

}  // namespace kestro
