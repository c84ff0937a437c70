#pragma once
// The console prompts every dialogue is built from: single-key input, pause
// prompt, beep-and-wait, field prompt, line prompt, progress ruler, text at a
// column and the two number forms. Callers print their question first; the
// prompt follows on the same line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/program.h"

namespace kestro {

// Shows the blinking marker (code 22) at the cursor and reads one key,
// folded to upper case; keys without a character give 0, Enter 13, Esc 27.
// Fails with 5 when the screen foreground is 16 or more.
char SingleKeyInput(Program& program);

// A line break, "Press any key to continue...", one key thrown away.
void PausePrompt(Program& program);

// A beep, then a wait of 5 seconds that no key ends.
void BeepAndWait(Program& program);

// Reads a typed line of at most 255 characters with echo (Backspace and
// cursor-left remove the last character, Esc removes all), then a line break.
std::string ReadTypedLine(Program& program);

// One field of a typed line, as the caller asks for it.
enum class FieldKind { kText, kNumber };
struct Field {
  std::string text;   // for kText
  double number = 0;  // for kNumber
};

// Cuts a typed line into fields of the given kinds (quoted text, comma
// separation, numbers with sign, decimals, exponent, &H/&B/&O/&Q and bare
// octal). Never fails: missing fields are empty text or 0.
std::vector<Field> SplitFields(std::string_view line, const std::vector<FieldKind>& kinds);

// Writes "? ", reads a typed line and cuts it into fields.
std::vector<Field> FieldPrompt(Program& program, const std::vector<FieldKind>& kinds);
// The common case of one text field.
std::string FieldPromptText(Program& program);

// A numeric field kept as a 16-bit integer: rounded to the nearest integer;
// fails with 6 outside -32768..32767.
std::int16_t FieldToInteger(double number);

// Writes the caller's prompt text, then reads the whole typed line.
std::string LinePrompt(Program& program, std::string_view prompt);

// The two ruler lines ("10" at column 9 ... and "|" at columns 10 ... 70).
void ProgressRuler(Program& program);

// Blanks up to column n (after a line break if the cursor is beyond it).
void TextAtColumn(Program& program, int column);

// Number forms: " 14 " on the screen, " 14" as text; "-3 " and "-3".
std::string NumberOnScreen(std::int64_t value);
std::string NumberText(std::int64_t value);
void WriteNumber(Program& program, std::int64_t value);

// Fold to upper / lower case: a-z and seven CP437 letter pairs.
char FoldUpper(char c);
char FoldLower(char c);
std::string FoldUpper(std::string_view text);
std::string FoldLower(std::string_view text);

}  // namespace kestro
