#pragma once
// The 80x25 text screen as KESTRO sees it: a cell per position holding a
// code point and its colours, a cursor, and the border colour. Every console
// writes into one Screen and shows it in its own way.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen_text.h"

namespace kestro {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// The glyph of the right cell of a character two cells wide (no code point).
inline constexpr char32_t kWideRightHalf = 0x110000;

struct Cell {
  char32_t glyph = U' ';
  std::uint8_t foreground = 7;  // 0-31; 16-31 blink
  std::uint8_t background = 0;  // 0-15; only the low three bits show
  std::array<char32_t, kMarksPerCell> marks{};  // combining marks on the glyph; 0 ends them
  bool operator==(const Cell&) const = default;
};

using ScreenRow = std::array<Cell, kScreenColumns>;

struct Screen {
  // A row by its index on the screen, counted from 0.
  ScreenRow& Row(int index) { return rows[Slot(index)]; }
  const ScreenRow& Row(int index) const { return rows[Slot(index)]; }
  int Slot(int index) const {
    const int slot = top + index;
    return slot < kScreenRows ? slot : slot - kScreenRows;
  }

  // The rows in screen order begin at `top` and wrap around, so that a
  // scroll moves no cells (a copy of a large file scrolls all the time).
  std::array<ScreenRow, kScreenRows> rows{};
  int top = 0;
  int row = 1;     // cursor, counted from 1
  int column = 1;  // 1..80
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  std::uint8_t border = 0;
};

// Fills every cell with a blank in the current colours and homes the cursor.
void ScreenClear(Screen& screen);

// Writes CP437 bytes at the cursor in the current colours. Past column 80 the
// text continues on the next row; leaving the last row scrolls the screen up.
void ScreenWrite(Screen& screen, std::string_view cp437);

// Writes UTF-8 text at the cursor as Utf8ScreenChars shows it. A character
// two cells wide that would not fit in the row's last cell starts the next
// row. ASCII text goes the way of ScreenWrite.
void ScreenWriteUtf8(Screen& screen, std::string_view utf8);

// A line break: the cursor goes to column 1 of the next row, scrolling on the
// last row.
void ScreenLineBreak(Screen& screen);

// A row's text as UTF-8, trailing blanks removed (rows count from 1).
std::string ScreenRowText(const Screen& screen, int row);

}  // namespace kestro
