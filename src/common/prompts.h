#pragma once
// The console prompts every dialogue is built from: single-key input, pause
// prompt, beep-and-wait, field prompt, line prompt, progress ruler and text at
// a column. Callers print their question first; the prompt follows on the
// same line.
#include <string>
#include <string_view>
#include <vector>

#include "common/fields.h"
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
// `typed` stands on the line at the start as if typed.
std::string ReadTypedLine(Program& program, std::string_view typed = {});

// Writes "? ", reads a typed line and cuts it into fields.
std::vector<Field> FieldPrompt(Program& program, const std::vector<FieldKind>& kinds);
// The common case of one text field.
std::string FieldPromptText(Program& program);

// Writes the caller's prompt text, then reads the whole typed line, which
// begins with `typed` as if typed.
std::string LinePrompt(Program& program, std::string_view prompt, std::string_view typed = {});

// The two ruler lines ("10" at column 9 ... and "|" at columns 10 ... 70).
void ProgressRuler(Program& program);

// Blanks up to column n (after a line break if the cursor is beyond it).
void TextAtColumn(Program& program, int column);
}  // namespace kestro
