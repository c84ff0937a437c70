/*
 * Converts text between the program's character sets and UTF-8, the common form. CharSetNext reads
 * one character of a set and CharSetAppend writes one; CharSetToUtf8 and CharSetFromUtf8 convert
 * whole texts on top of them. ANSEL is converted apart, because its combining marks stand before
 * their letter while Unicode's follow it. UTF-8 results are composed.
 */
#include "charset/char_set.h"

#include <vector>

#include "charset/ansel_table.h"
#include "charset/single_byte_sets.h"
#include "charset/utf16.h"
#include "common/high_byte.h"
#include "platform/cp437.h"
#include "platform/unicode_text.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

// One byte consumed and marked invalid, so a caller steps past a byte the set defines nothing for.
constexpr CharSetChar kInvalidByte{U'\uFFFD', 1, false};

// ANSEL text to UTF-8: each run of marks moves behind the letter that
// follows it. Marks with no letter after them (at the end of the text) sit
// on a no-break space, as Unicode writes a mark alone, so that they do not
// join the letter before them.
std::string AnselToUtf8(std::string_view text) {
  std::string out;
  std::vector<char32_t> marks;
  for (const char byte : text) {
    const auto b = static_cast<std::uint8_t>(byte);
    const char32_t c = AnselCodePoint(b);
    // Marks are held until the next non-mark byte, the letter they belong to.
    if (AnselIsMark(b)) {
      marks.push_back(c);
      continue;
    }
    // A byte with no ANSEL character becomes U+FFFD; byte 0 is kept, since its table value 0 is
    // real.
    AppendUtf8(out, c == 0 && b != 0 ? U'\uFFFD' : c);
    // Bytes E2 'e' give 'e' then U+0301, which composition later joins into é.
    for (const char32_t mark : marks) AppendUtf8(out, mark);
    marks.clear();
  }
  if (!marks.empty()) AppendUtf8(out, U'\u00A0');
  for (const char32_t mark : marks) AppendUtf8(out, mark);
  return out;
}

// UTF-8 text to ANSEL: decomposed, each letter's marks written before it.
void AppendAnsel(std::string_view utf8, std::string& out) {
  // Decomposing splits é into e and U+0301, so the mark can be written in front.
  const std::string decomposed = Utf8Decomposed(utf8);
  std::string_view rest = decomposed;
  while (!rest.empty()) {
    const Utf8Char letter = Utf8Next(rest);
    rest.remove_prefix(letter.size);
    std::string marks;
    while (!rest.empty()) {
      const Utf8Char mark = Utf8Next(rest);
      if (!UnicodeIsMark(mark.codePoint)) break;
      const std::uint8_t byte = AnselByte(mark.codePoint);
      // A mark ANSEL lacks ends the run; the next pass takes it as a letter and, failing
      // CharSetAppend, transliterates it.
      if (byte == 0) break;
      marks += static_cast<char>(byte);
      rest.remove_prefix(mark.size);
    }
    out += marks;
    if (!CharSetAppend(CharSet::kAnsel, letter.codePoint, out)) {
      std::string one;
      AppendUtf8(one, letter.codePoint);
      out += Utf8ToAscii(one);
    }
  }
}

}  // namespace

std::string_view CharSetName(CharSet set) {
  switch (set) {
    case CharSet::kAscii: return "ASCII";
    case CharSet::kCp437: return "IBMPC";
    case CharSet::kUtf8: return "UTF-8";
    case CharSet::kUtf16Le: return "UNICODE (UTF-16LE)";
    case CharSet::kUtf16Be: return "UNICODE (UTF-16BE)";
    case CharSet::kAnsel: return "ANSEL";
    case CharSet::kWindows1252: return "ANSI";
    case CharSet::kMacRoman: return "MACINTOSH";
  }
  return "";
}

bool CharSetIsUtf16(CharSet set) { return set == CharSet::kUtf16Le || set == CharSet::kUtf16Be; }

bool CharSetIsCp437Like(CharSet set) { return set == CharSet::kAscii || set == CharSet::kCp437; }

CharSetChar CharSetNext(CharSet set, std::string_view text) {
  // text must not be empty: its first byte is read unchecked.
  const auto byte = static_cast<std::uint8_t>(text[0]);
  // Bytes below 0x80 are taken as ASCII before the set is looked at.
  if (byte < 0x80) return {byte, 1, true};
  switch (set) {
    case CharSet::kUtf8: {
      const Utf8Char c = Utf8Next(text);
      return {c.codePoint, c.size, c.valid};
    }
    // CP437 gives every high byte a glyph, so it never yields the invalid byte.
    case CharSet::kCp437: return {Cp437Glyph(byte), 1, true};
    case CharSet::kAnsel: {
      const char32_t c = AnselCodePoint(byte);
      return c == 0 ? kInvalidByte : CharSetChar{c, 1, true};
    }
    case CharSet::kWindows1252:
    case CharSet::kMacRoman: {
      const char32_t c = SingleByteCodePoint(set, byte);
      return c == 0 ? kInvalidByte : CharSetChar{c, 1, true};
    }
    case CharSet::kAscii:
    case CharSet::kUtf16Le:
    // ASCII has no high bytes and UTF-16 is not read byte by byte here, so these give the invalid
    // byte.
    case CharSet::kUtf16Be: break;
  }
  return kInvalidByte;
}

bool CharSetAppend(CharSet set, char32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
    return true;
  }
  int byte = 0;
  switch (set) {
    case CharSet::kUtf8:
      // Surrogates and values past U+10FFFF have no UTF-8 form.
      if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000)) return false;
      AppendUtf8(out, codePoint);
      return true;
    case CharSet::kCp437: byte = Cp437FromCodePoint(codePoint); break;
    case CharSet::kAnsel: byte = AnselByte(codePoint); break;
    case CharSet::kWindows1252:
    case CharSet::kMacRoman: byte = SingleByteFromCodePoint(set, codePoint); break;
    case CharSet::kAscii:
    case CharSet::kUtf16Le:
    case CharSet::kUtf16Be: break;
  }
  // 0 from a table lookup means the set has no byte for the code point.
  if (byte <= 0) return false;
  out += static_cast<char>(byte);
  return true;
}

std::string CharSetToUtf8(CharSet set, std::string_view text) {
  // Checked before the high-byte shortcut, which would hand back ASCII UTF-16 with its zero bytes
  // still in it.
  if (CharSetIsUtf16(set)) return Utf8Composed(Utf16ToUtf8(text, set == CharSet::kUtf16Be, true));
  if (!HasHighByte(text)) return std::string(text);
  if (set == CharSet::kAnsel) return Utf8Composed(AnselToUtf8(text));
  // Invalid UTF-8 goes through the loop below instead, each bad byte becoming U+FFFD.
  if (set == CharSet::kUtf8 && Utf8IsValid(text)) return Utf8Composed(text);
  std::string out;
  // A high byte becomes two or three UTF-8 bytes.
  out.reserve(text.size() + text.size() / 2);
  while (!text.empty()) {
    const CharSetChar c = CharSetNext(set, text);
    AppendUtf8(out, c.codePoint);
    text.remove_prefix(c.size);
  }
  return set == CharSet::kUtf8 ? Utf8Composed(out) : out;
}

std::string CharSetFromUtf8(CharSet set, std::string_view utf8) {
  if (CharSetIsUtf16(set)) return Utf8ToUtf16(utf8, set == CharSet::kUtf16Be);
  if (set == CharSet::kUtf8) return Utf8Composed(utf8);
  if (!HasHighByte(utf8)) return std::string(utf8);
  std::string out;
  if (set == CharSet::kAnsel) {
    AppendAnsel(utf8, out);
    return out;
  }
  // A word with a character the set lacks goes to the transliteration
  // whole, so that a Greek or Chinese name is not half transliterated.
  const std::string composed = Utf8Composed(utf8);
  std::string_view rest = composed;
  while (!rest.empty()) {
    std::size_t wordEnd = 0;
    bool lacking = false;
    std::string word;
    while (wordEnd < rest.size()) {
      const Utf8Char c = Utf8Next(rest.substr(wordEnd));
      // A word is a run of ASCII letters and non-ASCII characters; any other character forms a
      // piece of its own.
      const bool inWord = c.codePoint >= 0x80 || (c.codePoint >= 'A' && c.codePoint <= 'Z') ||
                          (c.codePoint >= 'a' && c.codePoint <= 'z');
      if (!inWord && wordEnd > 0) break;
      lacking = lacking || !CharSetAppend(set, c.codePoint, word);
      wordEnd += c.size;
      if (!inWord) break;
    }
    // A Windows-1252 name with ü is written byte for byte; a word with one Greek letter goes whole
    // through Utf8ToAscii.
    out += lacking ? Utf8ToAscii(rest.substr(0, wordEnd)) : word;
    rest.remove_prefix(wordEnd);
  }
  return out;
}

}  // namespace kestro
