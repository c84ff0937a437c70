#pragma once
// UTF-8 read one character at a time, strictly: no overlong forms, no
// surrogates, nothing above U+10FFFF, and written one code point at a time.
// The one reader and writer of UTF-8 in KESTRO: script keys, host file
// names, the screen and the character sets.
#include <cstddef>
#include <string>
#include <string_view>

namespace kestro {

// One character of a text: its code point and its bytes. A byte sequence
// that is not well-formed is one invalid character of U+FFFD made of the
// longest start of a sequence it holds (at least one byte).
struct Utf8Char {
  char32_t codePoint;
  std::size_t size;
  bool valid;
};

// The length of the sequence that `lead` starts (1 for ASCII, 2 to 4), or 0
// for a byte that starts no well-formed sequence.
std::size_t Utf8SequenceLength(unsigned char lead);

// The character that `text` begins with. REQUIRES: text is not empty.
Utf8Char Utf8Next(std::string_view text);

// Whether every byte above 127 of `text` belongs to a well-formed sequence.
// With `cutAtEnd`, a sequence cut short by the end of the text counts as
// well-formed (the text is the head of a longer one).
bool Utf8IsValid(std::string_view text, bool cutAtEnd = false);

// Appends the UTF-8 form of a code point (of a surrogate too, in the
// three-byte form that valid UTF-8 never holds).
void AppendUtf8(std::string& out, char32_t codePoint);

// The length of the longest start of `text` of at most `limit` bytes that
// ends between two characters (an invalid byte counts as a character).
std::size_t Utf8CutLength(std::string_view text, std::size_t limit);

}  // namespace kestro
