#pragma once
// Which set a GEDCOM file is in: a byte-order mark decides first, then the
// header's "1 CHAR" value; a file declaring ANSEL, ASCII or nothing whose
// bytes above 127 all form well-formed UTF-8 is UTF-8 (a common mislabel;
// GEDCOM 7 declares nothing), and one declaring nothing with other bytes
// above 127 is CP437. A file with no byte above 127 that declares neither
// UTF-8 nor UNICODE is ASCII.
#include <cstddef>
#include <string_view>

#include "charset/char_set.h"

namespace kestro {

// How many bytes of a file's start detection looks at.
inline constexpr std::size_t kCharSetHeadSize = 64 * 1024;

// What the start of a file tells of its set.
struct CharSetDetection {
  CharSet set = CharSet::kAscii;
  std::size_t bomSize = 0;  // bytes of the byte-order mark, to be skipped
  // False while the bytes seen held nothing above 127 and the file goes on:
  // `set` is then kAscii, and the first text with such a byte decides
  // (CharSetDecide). Lines before it read the same in every candidate set.
  bool decided = true;
  // For an undecided file: whether well-formed UTF-8 makes it UTF-8, and
  // the set it is otherwise.
  bool utf8Check = false;
  CharSet otherwise = CharSet::kCp437;
};

// Detects the set from the first bytes of a file: `head` holds at most
// kCharSetHeadSize of them, and `whole` says that it is the whole file.
CharSetDetection CharSetDetect(std::string_view head, bool whole);

// The set of an undecided file once `text`, which holds a byte above 127,
// is met; a decided file keeps its set.
CharSet CharSetDecide(const CharSetDetection& detection, std::string_view text);

// The value of the header's "1 CHAR" line in an 8-bit head, upper-cased and
// trimmed; empty when the header has none.
std::string CharSetDeclared(std::string_view head);

}  // namespace kestro
