#include "platform/screen_text.h"

#include <string>

#include "platform/cp437.h"
#include "platform/unicode_text.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// The code point a cell shows for `codePoint`, and the cells it takes:
// controls and what no terminal can draw are replaced before they get near
// one.
ScreenChar Shown(char32_t codePoint) {
  // Printable ASCII, most of any name, is itself in one cell.
  if (codePoint >= 0x20 && codePoint < 0x7F) return ScreenChar{codePoint, {}, 1};
  if (codePoint < 0x20 || codePoint == 0x7F) {
    return ScreenChar{Cp437Glyph(static_cast<std::uint8_t>(codePoint)), {}, 1};
  }
  if (!UnicodeIsDrawable(codePoint)) return ScreenChar{kReplacement, {}, 1};
  return ScreenChar{codePoint, {}, UnicodeCells(codePoint)};
}

}  // namespace

std::vector<ScreenChar> Utf8ScreenChars(std::string_view utf8) {
  std::vector<ScreenChar> chars;
  // Most names are their own composed form, told without ICU.
  std::string composed;
  if (!Utf8PlainlyComposed(utf8)) {
    composed = Utf8Composed(utf8);
    utf8 = composed;
  }
  chars.reserve(utf8.size());
  int filled = 0;  // marks on the last character
  while (!utf8.empty()) {
    const Utf8Char c = Utf8Next(utf8);
    utf8.remove_prefix(c.size);
    const ScreenChar shown = Shown(c.codePoint);
    if (shown.cells < 0) continue;
    if (shown.cells == 0) {
      if (chars.empty()) {
        chars.push_back(ScreenChar{});
        filled = 0;
      }
      if (filled < kMarksPerCell) chars.back().marks[filled++] = shown.glyph;
      continue;
    }
    chars.push_back(shown);
    filled = 0;
  }
  return chars;
}

int Utf8Cells(std::string_view utf8) {
  int cells = 0;
  for (const ScreenChar& c : Utf8ScreenChars(utf8)) cells += c.cells;
  return cells;
}

}  // namespace kestro
