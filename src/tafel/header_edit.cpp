// The edit screens of the submitter header. Answers are kept as the Tiny
// Tafel keeps typed text.
#include "tafel/header_edit.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/prompts.h"
#include "common/unicode_line.h"
#include "tafel/tafel_text.h"

namespace kestro {
namespace {

constexpr int kHighlight = 10;

void Highlight(Program& program) { program.console.SetColours(kHighlight); }
void ScreenForeground(Program& program) { program.console.SetColours(program.foreground); }

std::string CityLine(const Program& program) {
  return program.SubmitterCity + ", " + program.SubmitterState + ", " + program.SubmitterZip;
}

// A question with the value it keeps in brackets, on a line of its own.
void ShowValue(Program& program, std::string_view question, std::string_view value) {
  program.console.Write(question);
  TafelWrite(program, value);
  program.console.WriteLine(")");
}

// Keeps a typed answer (UTF-8) in a header field: as the Tiny Tafel's text
// once that is known, otherwise as typed until it is.
void KeepTyped(Program& program, std::string& field, std::string_view typed) {
  if (program.headerTextKept) {
    field = TafelTextTyped(program, typed);
    return;
  }
  field = std::string(typed);
  std::vector<std::string*>& typedFields = program.typedHeaderFields;
  if (std::find(typedFields.begin(), typedFields.end(), &field) == typedFields.end()) {
    typedFields.push_back(&field);
  }
}

}  // namespace

void HeaderEdit(Program& program, EditFrom from) {
  Console& console = program.console;
  if (from <= EditFrom::kName) {
    ShowValue(program, "What is your (submitter's) full Name  (", program.SubmitterName);
    if (std::string answer = FieldPromptTextUtf8(program); !answer.empty()) {
      KeepTyped(program, program.SubmitterName, answer);
    }
  }
  if (from <= EditFrom::kStreet) {
    ShowValue(program, "What is your Street Address  (", program.SubmitterStreet);
    if (std::string answer = FieldPromptTextUtf8(program); !answer.empty()) {
      KeepTyped(program, program.SubmitterStreet, answer);
    }
  }
  if (from <= EditFrom::kCity) {
    ShowValue(program, "What is your City, State, Zipcode  (", CityLine(program));
    const std::vector<Field> fields =
        FieldPromptUtf8(program, {FieldKind::kText, FieldKind::kText, FieldKind::kText});
    if (!fields[0].text.empty()) {
      KeepTyped(program, program.SubmitterCity, fields[0].text);
      KeepTyped(program, program.SubmitterState, fields[1].text);
      KeepTyped(program, program.SubmitterZip, fields[2].text);
    }
  }
  if (from <= EditFrom::kPhone) {
    ShowValue(program, "What is your Phone number  (", program.SubmitterPhone);
    if (std::string answer = FieldPromptTextUtf8(program); !answer.empty()) {
      KeepTyped(program, program.SubmitterPhone, answer);
    }
  }
  // The comment is read whole, so it may hold commas; it must fit its line.
  while (true) {
    ShowValue(program, "Any Comments  (", program.SubmitterComment);
    std::string answer = LinePromptUtf8(program, "37 CHARACTERS OR LESS!! ");
    if (answer.empty()) return;
    if (TypedLength(answer) <= 37) {
      KeepTyped(program, program.SubmitterComment, answer);
      return;
    }
    console.Beep();
  }
}

void FullHeaderEdit(Program& program) {
  program.console.LineBreak();
  program.console.WriteLine("To keep displayed value just press <Enter> else enter new value + <Enter>");
  program.console.LineBreak();
  HeaderEdit(program, EditFrom::kName);
}

// Shows the header until the user takes it; false on Esc.
bool HeaderConfirmation(Program& program) {
  Console& console = program.console;
  while (true) {
    console.Clear();
    program.console.WriteLine("THIS IS HEADER INFORMATION FROM " + program.selectedGedcomFile +
                           " + YOUR CHANGES/COMMENTS:");
    console.LineBreak();
    TafelWriteLine(program, program.SubmitterName);
    TafelWriteLine(program, program.SubmitterStreet);
    TafelWriteLine(program, CityLine(program));
    TafelWriteLine(program, program.SubmitterPhone);
    ShowValue(program, "COMMENT (", program.SubmitterComment);
    console.LineBreak();
    Highlight(program);
    program.console.WriteLine("The NAME should contain only 2 names (no middle name or initials)");
    program.console.WriteLine("and must be identical to the name you use when logging onto a");
    program.console.WriteLine("bulletin board to submit the tiny tafel to Tafel Matching System (TMS).");
    console.LineBreak();
    ScreenForeground(program);
    console.Write("Do you want to use this in Tiny Tafel (Y or n)? ");
    char key = SingleKeyInput(program);
    if (key == kKeyEscape) return false;
    if (key == kKeyEnter) key = 'Y';
    console.Write(std::string_view(&key, 1));
    console.LineBreak();
    if (key == 'Y') return true;
    program.console.WriteLine("       INPUT HEADER INFORMATION");
    FullHeaderEdit(program);
  }
}

}  // namespace kestro
