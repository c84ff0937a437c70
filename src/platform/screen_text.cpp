#include "platform/screen_text.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include "platform/cp437.h"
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
  switch (u_charType(static_cast<UChar32>(codePoint))) {
    case U_CONTROL_CHAR:
    case U_UNASSIGNED:
    case U_SURROGATE:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return ScreenChar{kReplacement, {}, 1};
    default: return ScreenChar{codePoint, {}, CodePointCells(codePoint)};
  }
}

// UTF-8 as UTF-16 in the composed form; ill-formed sequences become U+FFFD
// (one for each longest start of a sequence).
std::u16string ComposedUtf16(std::string_view utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  bool belowMarks = true;  // every character below U+0300
  while (!utf8.empty()) {
    const Utf8Char c = Utf8Next(utf8);
    utf8.remove_prefix(c.size);
    belowMarks = belowMarks && c.codePoint < 0x300;
    if (c.codePoint < 0x10000) {
      units += static_cast<char16_t>(c.codePoint);
    } else {
      units += static_cast<char16_t>(U16_LEAD(c.codePoint));
      units += static_cast<char16_t>(U16_TRAIL(c.codePoint));
    }
  }
  // Characters below U+0300 are their own composed form, and most accented
  // names hold no others: ICU is asked only about the rest.
  if (belowMarks) return units;
  const auto length = static_cast<int32_t>(units.size());
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status)) return units;
  // Composition never lengthens text by more than a few units a character.
  std::u16string composed(units.size() * 3 + 8, u'\0');
  const int32_t composedLength =
      unorm2_normalize(nfc, reinterpret_cast<const UChar*>(units.data()), length,
                       reinterpret_cast<UChar*>(composed.data()),
                       static_cast<int32_t>(composed.size()), &status);
  if (U_FAILURE(status)) return units;
  composed.resize(static_cast<std::size_t>(composedLength));
  return composed;
}

}  // namespace

int CodePointCells(char32_t codePoint) {
  const auto c = static_cast<UChar32>(codePoint);
  switch (u_charType(c)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK: return 0;
    case U_FORMAT_CHAR: return -1;
    default: break;
  }
  switch (u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH: return 2;
    default: return 1;
  }
}

std::vector<ScreenChar> Utf8ScreenChars(std::string_view utf8) {
  std::vector<ScreenChar> chars;
  const std::u16string units = ComposedUtf16(utf8);
  chars.reserve(units.size());
  int filled = 0;  // marks on the last character
  for (int32_t at = 0; at < static_cast<int32_t>(units.size());) {
    UChar32 c;
    U16_NEXT(units.data(), at, static_cast<int32_t>(units.size()), c);
    const ScreenChar shown = Shown(static_cast<char32_t>(c));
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
