#pragma once
// A typed line read as UTF-8 text, for prompts whose answer is compared with
// text kept in UTF-8 or goes into a file: keys CP437 has become their
// characters, characters it lacks are kept as typed.
#include <string>
#include <string_view>
#include <vector>

#include "common/fields.h"
#include "common/program.h"

namespace kestro {

// Reads a typed line of at most 255 characters with echo, as UTF-8 text
// (Backspace and cursor-left remove the last character with its marks, Esc
// removes all), then a line break.
std::string ReadTypedLineUtf8(Program& program);

// Writes the caller's prompt text (CP437), then reads the line as UTF-8.
std::string LinePromptUtf8(Program& program, std::string_view prompt);

// Writes "? ", reads the line as UTF-8 and cuts it into fields (the
// separators are ASCII, so no character is cut).
std::vector<Field> FieldPromptUtf8(Program& program, const std::vector<FieldKind>& kinds);
// The common case of one text field.
std::string FieldPromptTextUtf8(Program& program);

}  // namespace kestro
