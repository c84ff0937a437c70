#include "platform/screen.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

void ScrollUp(Screen& screen) {
  // The top row becomes the new bottom row.
  screen.top = (screen.top + 1) % kScreenRows;
  for (Cell& cell : screen.Row(kScreenRows - 1)) {
    cell = Cell{U' ', screen.foreground, screen.background};
  }
}

// Cells [first, end) of a row are about to be written: a character two
// cells wide that one of them would cut in half is blanked whole.
void BreakWidePairs(ScreenRow& line, int first, int end) {
  if (first > 0 && line[first].glyph == kWideRightHalf) {
    line[first - 1] = Cell{U' ', line[first - 1].foreground, line[first - 1].background};
  }
  if (end < kScreenColumns && line[end].glyph == kWideRightHalf) line[end].glyph = U' ';
}

bool IsBlank(const Cell& cell) { return cell.glyph == U' ' && cell.marks[0] == 0; }

}  // namespace

void ScreenClear(Screen& screen) {
  for (auto& line : screen.rows) {
    for (Cell& cell : line) cell = Cell{U' ', screen.foreground, screen.background};
  }
  screen.row = 1;
  screen.column = 1;
}

void ScreenLineBreak(Screen& screen) {
  screen.column = 1;
  if (screen.row == kScreenRows) {
    ScrollUp(screen);
  } else {
    ++screen.row;
  }
}

void ScreenWrite(Screen& screen, std::string_view cp437) {
  // A row at a time: the bytes that fit from the cursor to the row's end.
  for (std::size_t at = 0; at < cp437.size();) {
    if (screen.column > kScreenColumns) ScreenLineBreak(screen);
    const std::size_t room = static_cast<std::size_t>(kScreenColumns - screen.column + 1);
    const std::size_t now = std::min(room, cp437.size() - at);
    ScreenRow& line = screen.Row(screen.row - 1);
    BreakWidePairs(line, screen.column - 1, screen.column - 1 + static_cast<int>(now));
    Cell* const cells = line.data() + (screen.column - 1);
    for (std::size_t i = 0; i < now; ++i) {
      const auto code = static_cast<std::uint8_t>(cp437[at + i]);
      // Printable ASCII is its own glyph.
      const char32_t glyph = code >= 0x20 && code < 0x7F ? char32_t{code} : Cp437Glyph(code);
      cells[i] = Cell{glyph, screen.foreground, screen.background};
    }
    screen.column += static_cast<int>(now);
    at += now;
  }
  // The cursor may rest on column 81 after the 80th character; the next
  // character, not this write, moves it to the next row.
}

void ScreenWriteUtf8(Screen& screen, std::string_view utf8) {
  // ASCII is the same text in CP437.
  bool ascii = true;
  for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    ScreenWrite(screen, utf8);
    return;
  }
  for (const ScreenChar& c : Utf8ScreenChars(utf8)) {
    if (screen.column > kScreenColumns) ScreenLineBreak(screen);
    if (screen.column + c.cells - 1 > kScreenColumns) {
      // A wide character does not fit in the last cell, which stays blank.
      ScreenWrite(screen, " ");
      ScreenLineBreak(screen);
    }
    ScreenRow& line = screen.Row(screen.row - 1);
    const int at = screen.column - 1;
    BreakWidePairs(line, at, at + c.cells);
    line[at] = Cell{c.glyph, screen.foreground, screen.background, c.marks};
    if (c.cells == 2) line[at + 1] = Cell{kWideRightHalf, screen.foreground, screen.background};
    screen.column += c.cells;
  }
}

std::string ScreenRowText(const Screen& screen, int row) {
  std::string text;
  const ScreenRow& line = screen.Row(row - 1);
  int last = kScreenColumns;
  while (last > 0 && IsBlank(line[last - 1])) --last;
  for (int c = 0; c < last; ++c) {
    // The right half of a wide character is part of the character itself.
    if (line[c].glyph == kWideRightHalf) continue;
    AppendUtf8(text, line[c].glyph);
    for (char32_t mark : line[c].marks) {
      if (mark != 0) AppendUtf8(text, mark);
    }
  }
  return text;
}

}  // namespace kestro
