#pragma once
// The text of the Tiny Tafel: CP437 for a selected file in CP437 or ASCII
// (as of old), UTF-8 for a selected file in any other set. Text from the
// files and typed text meet here.
#include <cstddef>
#include <string>
#include <string_view>

#include "charset/char_set.h"
#include "platform/console.h"

namespace kestro {

// The encoding of the Tiny Tafel's text.
enum class TafelEncoding { kCp437, kUtf8 };

// Text read from a file in `set` (UTF-16 files give UTF-8 lines), as the
// Tiny Tafel keeps it: converted to UTF-8, or to CP437 with an ASCII
// transliteration for what CP437 lacks. CP437 text for a CP437 Tiny Tafel
// stays byte for byte.
void TafelTextFromFile(TafelEncoding encoding, CharSet set, std::string& text);

// Typed text (UTF-8, as the line editor reads it) as the Tiny Tafel keeps
// it: composed (NFC) in a UTF-8 Tiny Tafel; in a CP437 one, a word holding a
// character CP437 lacks is written whole as its ASCII transliteration.
std::string TafelTextTyped(TafelEncoding encoding, std::string_view typed);

// The characters of typed text (UTF-8), as a limit on an answer counts them.
std::size_t TypedLength(std::string_view typed);

// Text in capitals, for comparing names without regard to case: the CP437
// fold of old, or Unicode's simple mappings on UTF-8 text.
std::string TafelFoldUpper(TafelEncoding encoding, std::string_view text);

// The longest start of `text` of at most `limit` bytes that ends between
// two characters (a UTF-8 letter is never cut).
std::size_t TafelCutLength(TafelEncoding encoding, std::string_view text, std::size_t limit);

// A line to be written to a UTF-8 Tiny Tafel, always valid UTF-8: a byte
// that forms no UTF-8 sequence (a key typed in CP437) is read as CP437.
// A CP437 Tiny Tafel's line is left as it is.
std::string TafelLine(TafelEncoding encoding, std::string_view line);

// Writes text the Tiny Tafel keeps at the cursor: UTF-8 text decoded to
// its characters (a byte that forms no UTF-8 sequence read as CP437, as
// TafelLine reads it), CP437 text as it stands.
void TafelWrite(Console& console, TafelEncoding encoding, std::string_view text);
void TafelWriteLine(Console& console, TafelEncoding encoding, std::string_view text);

// The characters of a line, as the line-length limit of the TMS counts them.
std::size_t TafelLineLength(TafelEncoding encoding, std::string_view line);

}  // namespace kestro
