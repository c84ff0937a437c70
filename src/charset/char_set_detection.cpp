/*
 * Settles a GEDCOM file's character set from its first bytes. A UTF-8 or UTF-16 byte-order mark,
 * or a NUL beside the leading "0", picks the set outright. Otherwise CharSetDeclared pulls the
 * header's "1 CHAR" value, and the switch turns it into a fallback set plus whether well-formed
 * UTF-8 overrides that fallback. A head with no byte above 127 stays kAscii, and it is undecided
 * unless it is the whole file, so the caller must pass the first text holding such a byte to
 * CharSetDecide for the final choice.
 */
#include "charset/char_set_detection.h"

#include <string>

#include "common/high_byte.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// What a declaration says before the bytes have their say.
enum class Declared { kNothing, kUtf8, kUnicode, kAnsel, kAscii, kWindows, kPc, kMac };

// Expects the value already trimmed and upper-cased by CharSetDeclared, since every comparison is
// exact.
Declared DeclaredSet(std::string_view value) {
  if (value.empty()) return Declared::kNothing;
  if (value == "UTF-8" || value == "UTF8") return Declared::kUtf8;
  if (value == "UNICODE" || value == "UTF-16") return Declared::kUnicode;
  if (value == "ANSEL") return Declared::kAnsel;
  if (value == "ASCII") return Declared::kAscii;
  if (value == "ANSI" || value == "WINDOWS" || value == "IBM WINDOWS") return Declared::kWindows;
  if (value == "IBMPC" || value == "IBM PC" || value == "IBM-PC" || value == "DOS") {
    return Declared::kPc;
  }
  if (value == "MACINTOSH") return Declared::kMac;
  // A value of no known set tells nothing.
  return Declared::kNothing;
}

}  // namespace

std::string CharSetDeclared(std::string_view head) {
  // The header is the lines up to the next line of level 0.
  bool first = true;
  while (!head.empty()) {
    const std::size_t end = head.find_first_of("\r\n");
    const std::string_view line =
        Trimmed(head.substr(0, end == std::string_view::npos ? head.size() : end));
    head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
    if (line.empty()) continue;
    // The first non-empty line is "0 HEAD" itself, so only a later line starting with "0" ends the
    // header.
    if (!first && line[0] == '0') break;
    first = false;
    if (line.size() < 6 || line.substr(0, 6) != "1 CHAR") continue;
    // Requires a blank or the line's end after "1 CHAR", so a line such as "1 CHARSET" is passed
    // over.
    if (line.size() > 6 && !IsBlank(line[6])) continue;
    std::string value(Trimmed(line.substr(6)));
    for (char& c : value) {
      // Only ASCII letters are upper-cased, which is enough for the names DeclaredSet knows;
      // "utf-8" becomes "UTF-8".
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return value;
  }
  return "";
}

CharSetDetection CharSetDetect(std::string_view head, bool whole) {
  CharSetDetection detection;
  // A byte-order mark outweighs whatever the header says.
  if (head.starts_with("\xEF\xBB\xBF")) return {CharSet::kUtf8, 3};
  if (head.starts_with("\xFF\xFE")) return {CharSet::kUtf16Le, 2};
  if (head.starts_with("\xFE\xFF")) return {CharSet::kUtf16Be, 2};
  // UTF-16 without a mark: the "0" of "0 HEAD" and a NUL byte beside it.
  if (head.size() >= 2 && head[0] == '0' && head[1] == '\0') return {CharSet::kUtf16Le, 0};
  if (head.size() >= 2 && head[0] == '\0' && head[1] == '0') return {CharSet::kUtf16Be, 0};

  switch (DeclaredSet(CharSetDeclared(head))) {
    case Declared::kUtf8:
    case Declared::kUnicode:  // UNICODE in 8-bit bytes can only mean UTF-8
      detection.set = CharSet::kUtf8;
      return detection;
    case Declared::kAnsel:
      detection.utf8Check = true;
      detection.otherwise = CharSet::kAnsel;
      break;
    case Declared::kNothing:
    case Declared::kAscii:
      detection.utf8Check = true;
      detection.otherwise = CharSet::kCp437;
      break;
    case Declared::kWindows: detection.otherwise = CharSet::kWindows1252; break;
    case Declared::kPc: detection.otherwise = CharSet::kCp437; break;
    case Declared::kMac: detection.otherwise = CharSet::kMacRoman; break;
  }
  // With a byte above 127 in the head, the choice is final. A declared Windows, PC or Mac set
  // never turns into UTF-8, because utf8Check stays false for those sets.
  if (HasHighByte(head)) {
    detection.set = detection.utf8Check && Utf8IsValid(head, !whole) ? CharSet::kUtf8
                                                                      : detection.otherwise;
  } else {
    // Pure ASCII reads the same in every candidate set, so the choice waits for CharSetDecide
    // unless the head is the whole file.
    detection.set = CharSet::kAscii;
    detection.decided = whole;
  }
  return detection;
}

CharSet CharSetDecide(const CharSetDetection& detection, std::string_view text) {
  if (detection.decided) return detection.set;
  // Example: a file declaring ANSEL whose later text is well-formed UTF-8 gives kUtf8, and
  // otherwise kAnsel; a file declaring WINDOWS gives kWindows1252 whatever the text holds.
  return detection.utf8Check && Utf8IsValid(text) ? CharSet::kUtf8 : detection.otherwise;
}

}  // namespace kestro
