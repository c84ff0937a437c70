/*
 * Asks the Tiny Tafel output questions through three single-key helpers that differ in their
 * default answer and in how they treat other keys. When asked to, it also runs the
 * state-abbreviation and no-interest passes on the store. OutputOptionsAndReport then chains the
 * steps in a fixed order: questions, WriteTinyTafel, the TMS compatibility report, and the
 * shutdown sequence. The report must follow the writer, because the writer returns the long-line
 * count and sets the estimated-line count it reads.
 */
#include "tafel/output_options.h"

#include "common/number_forms.h"
#include "common/prompts.h"
#include "common/ways_out.h"
#include "tafel/estimate.h"
#include "tafel/output_places.h"
#include "tafel/review_passes.h"

namespace kestro {
namespace {

void ShowAnswer(Program& program, char answer) {
  // Keys below a blank echo nothing, so only a printable key is shown, and two line breaks follow
  // either way.
  if (static_cast<unsigned char>(answer) >= ' ') program.console.Write(std::string(1, answer));
  program.console.LineBreak();
  program.console.LineBreak();
}

// Default yes, any key an answer: Enter and Y are yes, the key is shown.
bool AskYesAnyKey(Program& program, std::string_view question) {
  program.console.Write(question);
  char key = SingleKeyInput(program);
  // Enter becomes 'Y' before the echo, so it shows as Y; any other key is echoed as typed and
  // counts as no unless it is 'Y'.
  if (key == kKeyEnter) key = 'Y';
  ShowAnswer(program, key);
  return key == 'Y';
}

// Default yes, strict: Enter, Y and N only; other keys beep and ask again on
// the same line.
bool AskYesStrict(Program& program, std::string_view question) {
  // No line break is written before a retry, so after a beep the question is written again on the
  // same line.
  for (;;) {
    program.console.Write(question);
    char key = SingleKeyInput(program);
    if (key == kKeyEnter) key = 'Y';
    if (key == 'Y' || key == 'N') {
      ShowAnswer(program, key);
      return key == 'Y';
    }
    program.console.Beep();
  }
}

// Default no: only Y is yes.
bool AskNo(Program& program, std::string_view question) {
  program.console.Write(question);
  // The echo is the resolved answer rather than the key, so Enter or any other key shows as N.
  const bool yes = SingleKeyInput(program) == 'Y';
  ShowAnswer(program, yes ? 'Y' : 'N');
  return yes;
}

}  // namespace

TinyTafelOptions AskOutputOptions(Program& program, TinyTafelState& tafel, NameStore& store) {
  Console& console = program.console;
  TinyTafelOptions options;
  // The pass rewrites the store's place fields now, so the place answers below and the writer see
  // abbreviated places.
  if (AskYesAnyKey(program, "Do you want to abbreviate STATE names in Tiny Tafel (Y or n)? ")) {
    AbbreviateStorePlaces(program, tafel, store);
  }
  console.LineBreak();
  console.Write("NOTE - TMS does not accept surname count!");
  console.LineBreak();
  // Defaults to no, since a count makes the file incompatible with TMS and the report then warns
  // about it.
  options.includeCount =
      AskNo(program, "Do you want TINY TAFEL to include count for surnames (y or N)? ");
  options.includeAncestorPlace =
      AskYesStrict(program, "Do you want to include ancestor Place-of-birth (Y or n)? ");
  options.includeDescendantPlace =
      AskYesStrict(program, "Do you want to include descendant Place-of-birth (Y or n)? ");
  console.Write("Do you want to PRINT results to your printer (y or N)?");
  console.LineBreak();
  // Only this second line goes through AskNo; the first half of the printer question is plain
  // text.
  options.print = AskNo(program, "If you select (Y)es then your printer must be on-line!! ");
  console.Write("Do you want Tiny Tafel to contain ONLY those names");
  console.LineBreak();
  // The pass deletes the uninterested entries from the store before writing, rather than the
  // writer skipping them.
  if (AskNo(program, "for which an Interest level is indicated (y or N)? ")) {
    DeleteNamesOfNoInterest(program, tafel, store);
    console.LineBreak();
  }
  console.LineBreak();
  console.LineBreak();
  return options;
}

void ReportTmsCompatibility(Program& program, const TinyTafelState& tafel, std::int64_t longLines,
                            bool countIncluded, std::int64_t estimatedLines) {
  Console& console = program.console;
  const std::string& file = tafel.TinyTafelFile;
  console.LineBreak();
  // Each of the three warnings appears only when its count or flag is set; the two closing lines
  // always follow.
  if (longLines > 0) {
    WriteNumber(program, longLines);
    console.Write(" lines in your Tiny Tafel are more than 80 characters.");
    console.LineBreak();
    console.Write("You should use an editor to shorten those lines in " + file);
    console.LineBreak();
    console.Write("to be TMS compatible.");
    console.LineBreak();
    console.LineBreak();
  }
  // The flag is the user's option as passed in; the written file is not inspected.
  if (countIncluded) {
    console.Write(file + " includes surname count.");
    console.LineBreak();
    console.Write("You must remove surname count to be TMS compatible!");
    console.LineBreak();
    console.LineBreak();
  }
  // Example: with 3 estimated lines this writes "3 surnames have estimated years (" followed by
  // the estimate file's name.
  if (estimatedLines > 0) {
    console.Write(std::to_string(estimatedLines) + " surnames have estimated years (" +
                  EstimateFileName(file) + ")");
    console.LineBreak();
    console.LineBreak();
  }
  console.Write("You can now print or edit/print " + file);
  console.LineBreak();
  console.Write("OR send " + file + " to your genealogist friends.");
  console.LineBreak();
}

void OutputOptionsAndReport(Program& program, TinyTafelState& tafel, NameStore& store) {
  const TinyTafelOptions options = AskOutputOptions(program, tafel, store);
  const std::int64_t longLines = WriteTinyTafel(program, tafel, store, options);
  ReportTmsCompatibility(program, tafel, longLines, options.includeCount,
                         store.undated != nullptr ? store.undated->estimatedLinesWritten : 0);
  // The function is declared noreturn, and the shutdown sequence is its only exit.
  ShutdownSequence(program);
}

}  // namespace kestro
