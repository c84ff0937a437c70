#include "platform/cp437.h"
#include "common/fields.h"
#include "common/prompts.h"

namespace kestro {
namespace {

constexpr std::size_t kLineLimit = 255;
constexpr char kMarker = 22;  // a short thick bar

}  // namespace

char SingleKeyInput(Program& program) {
  Console& console = program.console;
  // After the 80th character of a row the cursor waits past the edge; the
  // marker and the answer belong on the next row, so go there first (a
  // remembered column 81 on the last row would scroll the screen twice).
  if (console.Column() > kScreenColumns) console.LineBreak();
  int row = console.Row();
  int column = console.Column();
  console.SetColours(program.foreground + 16);
  console.Write(std::string_view(&kMarker, 1));
  console.SetColours(program.foreground);
  console.Locate(row, column);
  int key = console.ReadKey();
  if (key < 0 || key > 255) key = kKeyNone;
  return FoldUpper(static_cast<char>(key));
}

void PausePrompt(Program& program) {
  program.console.LineBreak();
  program.console.Write("Press any key to continue...");
  program.console.ReadKey();
}

void BeepAndWait(Program& program) {
  program.console.Beep();
  program.console.Wait(5);
}

std::string ReadTypedLine(Program& program, std::string_view typed) {
  Console& console = program.console;
  std::string line(typed.substr(0, kLineLimit));
  console.Write(line);
  bool first = true;
  for (;;) {
    int key = console.ReadKey(first);
    first = false;
    if (key == kKeyEnter) break;
    if (key == kKeyBackspace || key == kKeyCursorLeft) {
      if (!line.empty()) {
        line.pop_back();
        console.EraseBack();
      }
    } else if (key == kKeyEscape) {
      while (!line.empty()) {
        line.pop_back();
        console.EraseBack();
      }
    } else if (key > 0 && key <= 255 && line.size() < kLineLimit) {
      // Keys without a character (code 0) add nothing to the line.
      char c = static_cast<char>(key);
      line += c;
      console.Write(std::string_view(&c, 1));
    }
  }
  console.LineBreak();
  return line;
}

std::vector<Field> FieldPrompt(Program& program, const std::vector<FieldKind>& kinds) {
  program.console.Write("? ");
  return SplitFields(ReadTypedLine(program), kinds);
}

std::string FieldPromptText(Program& program) {
  return FieldPrompt(program, {FieldKind::kText})[0].text;
}

std::string LinePrompt(Program& program, std::string_view prompt, std::string_view typed) {
  program.console.Write(prompt);
  return ReadTypedLine(program, typed);
}

void ProgressRuler(Program& program) {
  Console& console = program.console;
  // The marks must stand in their columns, so the ruler starts a fresh row.
  if (console.Column() != 1) console.LineBreak();
  for (int tens = 10; tens <= 70; tens += 10) {
    TextAtColumn(program, tens - 1);
    console.Write(std::to_string(tens));
  }
  console.LineBreak();
  for (int tens = 10; tens <= 70; tens += 10) {
    TextAtColumn(program, tens);
    console.Write("|");
  }
  console.LineBreak();
}

void TextAtColumn(Program& program, int column) {
  Console& console = program.console;
  if (console.Column() > column) console.LineBreak();
  if (console.Column() < column) console.Write(std::string(column - console.Column(), ' '));
}

}  // namespace kestro
