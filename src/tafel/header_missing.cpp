// The help shown when the selected file names no submitter: how to add one,
// in both forms PAF writes.
#include "tafel/header_missing.h"

#include <string_view>

#include "common/prompts.h"
#include "common/ways_out.h"

namespace kestro {
namespace {

// Colour used only for the "or" that separates the two ways of adding a submitter.
constexpr int kHighlight = 10;

void Highlight(Program& program) { program.console.SetColours(kHighlight); }
void ScreenForeground(Program& program) { program.console.SetColours(program.foreground); }

}  // namespace

// Clears and beeps, then shows the record form, a highlighted "or" and the header form.
// PausePrompt lets the user read the help before ShutdownSequence runs. The [[noreturn]] promise
// rests on that last call not returning.
[[noreturn]] void MissingSubmitterHelp(Program& program) {
  Console& console = program.console;
  console.Clear();
  console.Beep();
  static constexpr std::string_view kBefore[] = {
      "This gedcom file does not contain SUBMitter's data!",
      "It is required to make a Tiny Tafel.",
      "You may edit/modify the gedcom file to include this by",
      "adding a submitter's line (within the 1st 10 lines of the gedcom), i.e.",
      "",
      "For PAF versions 2.1 or 2.2 gedcom files add:",
      "     0 @S1@ SUBM",
      "     1 NAME given surname     <--- these lines are optional",
      "     1 ADDR street            <---",
      "     2 CONT city, state, zip  <---",
      "     1 PHON number            <---",
      "",
  };
  static constexpr std::string_view kAfter[] = {
      "",
      "For PAF version 2.0 gedcom files add:",
      "     1 SUBM",
      "     2 NAME given surname     <--- these lines are optional",
      "     2 ADDR street            <---",
      "     2 CONT city, state, zip  <---",
      "     2 PHON number            <---",
      "",
  };
  for (std::string_view text : kBefore) program.console.WriteLine(text);
  // The "or" stays on the line it is written on. The colour is restored before the line break, so
  // the rest of the help is in the screen's foreground.
  Highlight(program);
  console.Write("          or");
  ScreenForeground(program);
  console.LineBreak();
  for (std::string_view text : kAfter) program.console.WriteLine(text);
  PausePrompt(program);
  ShutdownSequence(program);
}

}  // namespace kestro
