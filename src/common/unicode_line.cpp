#include "common/unicode_line.h"

#include <vector>

#include "platform/cp437.h"
#include "platform/unicode_text.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

constexpr std::size_t kLineLimit = 255;

// A character of the line as typed: its bytes (a letter and the marks that
// joined it), its code points, and the cells its echo took.
struct TypedChar {
  std::string utf8;
  std::size_t codePoints = 1;
  int cells = 0;
};

std::size_t CodePoints(const std::vector<TypedChar>& line) {
  std::size_t count = 0;
  for (const TypedChar& typed : line) count += typed.codePoints;
  return count;
}

void Erase(Console& console, const TypedChar& typed) {
  for (int cell = 0; cell < typed.cells; ++cell) console.EraseBack();
}

// The character of a key with one (CP437 codes 1-255 or a Unicode key), or
// 0 for a key without one.
char32_t CharacterOfKey(int key) {
  if (IsUnicodeKey(key)) return UnicodeKeyCodePoint(key);
  if (key <= 0 || key > 255) return 0;
  // Control codes stay as they are, as typed text in CP437 keeps them.
  return key < 0x80 ? static_cast<char32_t>(key) : Cp437Glyph(static_cast<std::uint8_t>(key));
}

void Add(Console& console, std::vector<TypedChar>& line, char32_t c) {
  std::string utf8;
  AppendUtf8(utf8, c);
  if (UnicodeCells(c) <= 0 && !line.empty()) {
    // A mark joins the character before it: show the two together.
    TypedChar& last = line.back();
    for (int cell = 0; cell < last.cells; ++cell) console.StepBack();
    last.utf8 += utf8;
    ++last.codePoints;
    console.WriteUtf8(last.utf8);
    return;
  }
  TypedChar typed{utf8, 1, UnicodeCells(c) == 2 ? 2 : 1};
  // A wide character does not fit in a row's last cell: that cell stays blank.
  if (typed.cells == 2 && console.Column() == kScreenColumns) ++typed.cells;
  console.WriteUtf8(utf8);
  line.push_back(std::move(typed));
}

}  // namespace

std::string ReadTypedLineUtf8(Program& program) {
  Console& console = program.console;
  std::vector<TypedChar> line;
  bool first = true;
  for (;;) {
    const int key = console.ReadKey(first);
    first = false;
    if (key == kKeyEnter) break;
    if (key == kKeyBackspace || key == kKeyCursorLeft) {
      if (!line.empty()) {
        Erase(console, line.back());
        line.pop_back();
      }
    } else if (key == kKeyEscape) {
      for (; !line.empty(); line.pop_back()) Erase(console, line.back());
    } else if (const char32_t c = CharacterOfKey(key); c != 0 && CodePoints(line) < kLineLimit) {
      Add(console, line, c);
    }
  }
  console.LineBreak();
  std::string text;
  for (const TypedChar& typed : line) text += typed.utf8;
  return text;
}

std::string LinePromptUtf8(Program& program, std::string_view prompt) {
  program.console.Write(prompt);
  return ReadTypedLineUtf8(program);
}

std::vector<Field> FieldPromptUtf8(Program& program, const std::vector<FieldKind>& kinds) {
  program.console.Write("? ");
  return SplitFields(ReadTypedLineUtf8(program), kinds);
}

std::string FieldPromptTextUtf8(Program& program) {
  return FieldPromptUtf8(program, {FieldKind::kText})[0].text;
}

}  // namespace kestro
