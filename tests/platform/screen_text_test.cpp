// UTF-8 text on the screen: cells by character width, marks joined to their
// letter, invalid sequences and controls shown as harmless glyphs.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen.h"
#include "platform/screen_text.h"

namespace kestro {
namespace {

struct CellsCase {
  const char* text;
  int cells;
  const char* shown;  // the row as the screen gives it back
};

TEST(ScreenText, CellsAndShownText) {
  const CellsCase cases[] = {
      {"J\xC3\xA4ger", 5, "J\xC3\xA4ger"},
      {"Ja\xCC\x88ger", 5, "J\xC3\xA4ger"},                      // NFD composed
      {"q\xCC\x83x", 2, "q\xCC\x83x"},                           // no composed form: the mark joins
      {"\xCC\x81" "a", 2, " \xCC\x81" "a"},                      // a leading mark on a blank
      {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", 6, "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"},  // 王小明
      {"\xEF\xBC\xA1", 2, "\xEF\xBC\xA1"},                       // fullwidth A
      {"a\xE2\x80\x8D" "b", 2, "ab"},                            // a zero-width joiner shows nothing
      {"\xC3", 1, "\xEF\xBF\xBD"},                               // cut sequence
      {"\xC0\xAF", 2, "\xEF\xBF\xBD\xEF\xBF\xBD"},               // overlong '/'
      {"\xED\xA0\x80", 3, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xC2\x9B" "1m", 3, "\xEF\xBF\xBD" "1m"},                 // C1 CSI
      {"\xC3\xA4\x1B", 2, "\xC3\xA4\xE2\x86\x90"},               // ESC as CP437's arrow
  };
  for (const CellsCase& c : cases) {
    EXPECT_EQ(Utf8Cells(c.text), c.cells) << c.text;
    Screen screen;
    ScreenWriteUtf8(screen, c.text);
    EXPECT_EQ(screen.column, 1 + c.cells) << c.text;
    EXPECT_EQ(ScreenRowText(screen, 1), c.shown) << c.text;
  }
}

TEST(ScreenText, WideCharacterKeepsTheFollowingColumns) {
  Screen screen;
  ScreenWriteUtf8(screen, "\xE7\x8E\x8B|x");  // 王|x
  EXPECT_EQ(screen.Row(0)[1].glyph, kWideRightHalf);
  EXPECT_EQ(screen.Row(0)[2].glyph, U'|');
  EXPECT_EQ(screen.Row(0)[3].glyph, U'x');
}

TEST(ScreenText, WideCharacterNeverSplitsAtTheRowEnd) {
  Screen screen;
  ScreenWrite(screen, std::string(79, 'a'));
  ScreenWriteUtf8(screen, "\xE7\x8E\x8B");
  EXPECT_EQ(ScreenRowText(screen, 1), std::string(79, 'a'));
  EXPECT_EQ(ScreenRowText(screen, 2), "\xE7\x8E\x8B");
  EXPECT_EQ(screen.row, 2);
  EXPECT_EQ(screen.column, 3);
}

TEST(ScreenText, OverwritingHalfAWideCharacterBlanksIt) {
  Screen screen;
  ScreenWriteUtf8(screen, "\xE7\x8E\x8B\xE5\xB0\x8F");  // 王小 in cells 1-4
  screen.column = 2;
  ScreenWrite(screen, "xy");  // the right half of 王 and the left of 小
  EXPECT_EQ(ScreenRowText(screen, 1), " xy");
  EXPECT_EQ(screen.Row(0)[3].glyph, U' ');
}

}  // namespace
}  // namespace kestro
