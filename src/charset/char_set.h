#pragma once
// The character sets GEDCOM files come in, and their characters one at a
// time: what a byte sequence means in a set, and how a set writes a
// character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

enum class CharSet : std::uint8_t {
  kAscii,        // no byte above 127: read by the CP437 rules
  kCp437,        // the PC's code page 437 (IBMPC, DOS)
  kUtf8,
  kUtf16Le,      // UNICODE, low byte first
  kUtf16Be,      // UNICODE, high byte first
  kAnsel,        // ANSI Z39.47 with GEDCOM's additions; marks before letters
  kWindows1252,  // ANSI, WINDOWS
  kMacRoman,     // MACINTOSH
};

// The set's name as a header's "1 CHAR" gives it ("UTF-8", "ANSEL", ...).
std::string_view CharSetName(CharSet set);

// Whether the set is one of the two UTF-16 byte orders.
bool CharSetIsUtf16(CharSet set);

// Whether text in the set follows the CP437 rules of old (CP437, ASCII).
bool CharSetIsCp437Like(CharSet set);

// One character of a text in a set: its code point and its bytes. A byte
// sequence the set does not hold is one invalid character of U+FFFD.
struct CharSetChar {
  char32_t codePoint;
  std::size_t size;
  bool valid;
};

// The character that `text` begins with. ANSEL gives each combining mark as
// a character of its own. REQUIRES: the set is not UTF-16; text not empty.
CharSetChar CharSetNext(CharSet set, std::string_view text);

// Appends how the set writes one code point; false (and nothing appended)
// when the set lacks it. ANSEL writes only its own characters and marks:
// an accented letter is its mark and its letter (CharSetFromUtf8 does
// that). REQUIRES: the set is not UTF-16.
bool CharSetAppend(CharSet set, char32_t codePoint, std::string& out);

// A text of the set as UTF-8 in Unicode's composed form (NFC); ANSEL's
// marks go behind their letter. A sequence the set does not hold becomes
// U+FFFD, so the result is always valid UTF-8. For CP437 every byte of
// 32 or more is its glyph and control bytes stay themselves.
std::string CharSetToUtf8(CharSet set, std::string_view text);

// UTF-8 text written in the set. A character the set lacks is written as
// its ASCII transliteration (and "?" where even that fails); ANSEL writes
// an accented letter as its marks followed by its letter. An invalid
// UTF-8 sequence is taken as U+FFFD.
std::string CharSetFromUtf8(CharSet set, std::string_view utf8);

}  // namespace kestro
