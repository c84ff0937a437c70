#include "platform/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace kestro {
namespace {

void ScrollUp(Screen& screen) {
  // The top row becomes the new bottom row.
  screen.top = (screen.top + 1) % kScreenRows;
  for (Cell& cell : screen.Row(kScreenRows - 1)) {
    cell = Cell{U' ', screen.foreground, screen.background};
  }
}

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
    Cell* const cells = screen.Row(screen.row - 1).data() + (screen.column - 1);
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

std::string ScreenRowText(const Screen& screen, int row) {
  std::string text;
  const ScreenRow& line = screen.Row(row - 1);
  int last = kScreenColumns;
  while (last > 0 && line[last - 1].glyph == U' ') --last;
  for (int c = 0; c < last; ++c) AppendUtf8(text, line[c].glyph);
  return text;
}

}  // namespace kestro
