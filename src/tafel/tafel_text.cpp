/*
 * Converts text from the GEDCOM files and typed UTF-8 into the Tiny Tafel's encoding, then
 * measures, cuts, folds and writes it there. Each function branches on TafelEncoding. The CP437
 * paths treat one byte as one character and pass bytes through as they are. The UTF-8 paths count
 * characters, cut at character edges and repair bad bytes one sequence at a time. TafelWrite
 * passes UTF-8 text through TafelLine, so the console is handed only valid UTF-8.
 */
#include "tafel/tafel_text.h"

#include "common/high_byte.h"
#include "platform/cp437.h"
#include "platform/unicode_text.h"
#include "platform/utf8.h"

namespace kestro {

void TafelTextFromFile(TafelEncoding encoding, CharSet set, std::string& text) {
  // ASCII reads the same in every set; UTF-16 lines arrive as UTF-8.
  if (!HasHighByte(text)) return;
  // UTF-16 files reach here already decoded to UTF-8 lines, so from here on they are handled as
  // UTF-8.
  if (CharSetIsUtf16(set)) set = CharSet::kUtf8;
  if (encoding == TafelEncoding::kUtf8) {
    // Most UTF-8 text is kept as it stands, without a copy.
    if (set == CharSet::kUtf8 && Utf8PlainlyComposed(text)) return;
    // A set that CharSetIsCp437Like accepts is converted as plain CP437. Every other set is
    // converted from its own table.
    text = CharSetToUtf8(CharSetIsCp437Like(set) ? CharSet::kCp437 : set, text);
  } else if (!CharSetIsCp437Like(set)) {
    // No direct path leads from another set to CP437, so the text goes through UTF-8 on the way.
    text = CharSetFromUtf8(CharSet::kCp437, CharSetToUtf8(set, text));
  }
}

std::string TafelTextTyped(TafelEncoding encoding, std::string_view typed) {
  // Text without a high byte is the same in both encodings, so it is copied unchanged.
  if (!HasHighByte(typed)) return std::string(typed);
  if (encoding == TafelEncoding::kUtf8) return Utf8Composed(typed);
  return CharSetFromUtf8(CharSet::kCp437, typed);
}

std::size_t TypedLength(std::string_view typed) {
  // Composing first makes a letter and its combining mark, typed as two code points, count as one
  // character.
  const std::string composed = HasHighByte(typed) ? Utf8Composed(typed) : std::string(typed);
  std::size_t characters = 0;
  // Only bytes of the form 10xxxxxx continue a sequence. For example, "Jäger" composed is six
  // bytes, and the A4 of ä is a continuation byte, so the count is 5.
  for (const char c : composed) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

std::string TafelFoldUpper(TafelEncoding encoding, std::string_view text) {
  return encoding == TafelEncoding::kUtf8 ? Utf8FoldUpper(text) : FoldUpper(text);
}

std::size_t TafelCutLength(TafelEncoding encoding, std::string_view text, std::size_t limit) {
  // In CP437 every byte is a character, so the cut is simply the smaller of the size and the
  // limit.
  if (encoding != TafelEncoding::kUtf8) return text.size() < limit ? text.size() : limit;
  return Utf8CutLength(text, limit);
}

std::string TafelLine(TafelEncoding encoding, std::string_view line) {
  // Valid UTF-8, or any CP437 line, comes back as a copy. The repair loop runs only on invalid
  // UTF-8.
  if (encoding != TafelEncoding::kUtf8 || Utf8IsValid(line)) return std::string(line);
  std::string repaired;
  while (!line.empty()) {
    const Utf8Char c = Utf8Next(line);
    if (c.valid) {
      repaired.append(line.substr(0, c.size));
      line.remove_prefix(c.size);
    } else {
      // A byte that starts no valid sequence is taken as one CP437 byte and appended as that glyph
      // in UTF-8. Removing exactly one byte keeps the loop moving forward.
      AppendUtf8(repaired, Cp437Glyph(static_cast<std::uint8_t>(line[0])));
      line.remove_prefix(1);
    }
  }
  return repaired;
}

void TafelWrite(Console& console, TafelEncoding encoding, std::string_view text) {
  if (encoding == TafelEncoding::kUtf8) {
    console.WriteUtf8(TafelLine(encoding, text));
  } else {
    console.Write(text);
  }
}

void TafelWriteLine(Console& console, TafelEncoding encoding, std::string_view text) {
  TafelWrite(console, encoding, text);
  console.LineBreak();
}

std::size_t TafelLineLength(TafelEncoding encoding, std::string_view line) {
  if (encoding != TafelEncoding::kUtf8) return line.size();
  std::size_t characters = 0;
  // This is the same lead-byte count as TypedLength, but the line is not composed first.
  for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

}  // namespace kestro
