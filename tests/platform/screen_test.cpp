// The 80x25 screen model: writing at the edges, the pending wrap after the
// 80th column, scrolling on the last row, and bytes shown as glyphs.
#include <gtest/gtest.h>

#include "platform/screen.h"

namespace kestro {
namespace {

TEST(Screen, EightiethColumnWaitsForTheNextCharacter) {
  Screen screen;
  ScreenWrite(screen, std::string(80, 'a'));
  EXPECT_EQ(screen.row, 1);
  EXPECT_EQ(screen.column, 81);
  ScreenWrite(screen, "b");
  EXPECT_EQ(screen.row, 2);
  EXPECT_EQ(screen.column, 2);
  EXPECT_EQ(ScreenRowText(screen, 2), "b");
}

TEST(Screen, LineBreakAfterAFullRowMovesOneRow) {
  Screen screen;
  ScreenWrite(screen, std::string(80, 'a'));
  ScreenLineBreak(screen);
  EXPECT_EQ(screen.row, 2);
  EXPECT_EQ(screen.column, 1);
}

TEST(Screen, ScrollsOnTheLastRowOnly) {
  Screen screen;
  for (int row = 1; row <= 25; ++row) {
    ScreenWrite(screen, "row " + std::to_string(row));
    if (row < 25) ScreenLineBreak(screen);
  }
  EXPECT_EQ(ScreenRowText(screen, 1), "row 1");
  // A full last row does not scroll until the next character.
  screen.column = 1;
  ScreenWrite(screen, std::string(80, 'z'));
  EXPECT_EQ(ScreenRowText(screen, 1), "row 1");
  ScreenWrite(screen, "!");
  EXPECT_EQ(ScreenRowText(screen, 1), "row 2");
  EXPECT_EQ(ScreenRowText(screen, 24), std::string(80, 'z'));
  EXPECT_EQ(ScreenRowText(screen, 25), "!");
  screen.foreground = 3;
  screen.background = 5;
  ScreenLineBreak(screen);
  EXPECT_EQ(ScreenRowText(screen, 1), "row 3");
  EXPECT_EQ(ScreenRowText(screen, 25), "");
  EXPECT_EQ(screen.Row(24)[0].background, 5);  // the new row in the colours in force
  // However often the screen has scrolled, its rows stay in order.
  for (int n = 1; n <= 60; ++n) {
    ScreenLineBreak(screen);
    ScreenWrite(screen, "line " + std::to_string(n));
  }
  EXPECT_EQ(ScreenRowText(screen, 1), "line 36");
  EXPECT_EQ(ScreenRowText(screen, 25), "line 60");
}

TEST(Screen, EveryByteBecomesAVisibleGlyph) {
  Screen screen;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  ScreenWrite(screen, all);
  for (int b = 0; b < 256; ++b) {
    char32_t glyph = screen.Row(b / 80)[b % 80].glyph;
    if (b == 0 || b == 32) {
      EXPECT_EQ(glyph, U' ');
    } else {
      EXPECT_TRUE(glyph > 0x20 && glyph != 0x7F) << "byte " << b;
    }
  }
}

}  // namespace
}  // namespace kestro
