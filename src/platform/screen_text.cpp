#include "platform/screen_text.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "platform/cp437.h"

namespace kestro {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// The code point a cell shows for `codePoint`, and the cells it takes:
// controls and what no terminal can draw are replaced before they get near
// one.
ScreenChar Shown(char32_t codePoint) {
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
  UErrorCode status = U_ZERO_ERROR;
  std::u16string units(utf8.size(), u'\0');
  int32_t length = 0;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()),
                       &length, utf8.data(), static_cast<int32_t>(utf8.size()), kReplacement,
                       nullptr, &status);
  if (U_FAILURE(status)) return u"\uFFFD";
  units.resize(static_cast<std::size_t>(length));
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

std::size_t CutUtf8ToCells(std::string_view utf8, int cells) {
  // Composition keeps the cells a text takes, so the text is measured as
  // it stands and its byte positions hold.
  int used = 0;
  bool any = false;
  const auto size = static_cast<int32_t>(utf8.size());
  for (int32_t at = 0; at < size;) {
    const int32_t start = at;
    UChar32 c;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
    U8_NEXT(utf8.data(), at, size, c);
#pragma GCC diagnostic pop
    int width = c < 0 ? 1 : Shown(static_cast<char32_t>(c)).cells;
    if (width == 0 && !any) width = 1;  // a leading mark stands on a blank
    if (width <= 0) continue;
    if (used + width > cells) return static_cast<std::size_t>(start);
    used += width;
    any = true;
  }
  return utf8.size();
}

}  // namespace kestro
