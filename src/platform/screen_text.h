#pragma once
// How Unicode text takes the cells of the screen: a character that terminals
// draw two columns wide (CJK) takes two cells, a combining mark joins the
// character before it, and nothing becomes a control sequence.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace kestro {

// The combining marks one cell holds; marks beyond them are not shown.
inline constexpr int kMarksPerCell = 2;

// One character as the screen shows it: the code point of its cell (after
// the substitutions below), its marks (0 for none), and 1 or 2 cells.
struct ScreenChar {
  char32_t glyph = U' ';
  std::array<char32_t, kMarksPerCell> marks{};
  int cells = 1;
};

// UTF-8 text, composed first (NFC), as the characters the screen shows. An
// invalid sequence shows as U+FFFD; control characters show as CP437's
// glyphs (C0 and DEL) or U+FFFD (C1), as do unassigned code points and line
// or paragraph separators. A mark with no character before it in the text
// stands on a blank.
std::vector<ScreenChar> Utf8ScreenChars(std::string_view utf8);

// The cells UTF-8 text takes on the screen.
int Utf8Cells(std::string_view utf8);

}  // namespace kestro
