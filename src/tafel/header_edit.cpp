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

// Colour passed to SetColours for the note under the confirmation; ScreenForeground puts
// program.foreground back after it.
constexpr int kHighlight = 10;

void Highlight(Program& program) { program.console.SetColours(kHighlight); }
void ScreenForeground(Program& program) { program.console.SetColours(program.foreground); }

// Joins the three fields with ", ", so city "A", state "B", zip "C" shows as "A, B, C", and three
// empty fields show as ", , ".
std::string CityLine(const TinyTafelState& tafel) {
  return tafel.SubmitterCity + ", " + tafel.SubmitterState + ", " + tafel.SubmitterZip;
}

// A question with the value it keeps in brackets, on a line of its own.
void ShowValue(Program& program, const TinyTafelState& tafel, std::string_view question,
               std::string_view value) {
  // The question is written as it stands, while the value goes through TafelWrite because it is
  // held as the Tiny Tafel's text in tafel.encoding.
  program.console.Write(question);
  TafelWrite(program.console, tafel.encoding, value);
  program.console.WriteLine(")");
}

// Keeps a typed answer (UTF-8) in a header field: as the Tiny Tafel's text
// once that is known, otherwise as typed until it is.
void KeepTyped(TinyTafelState& tafel, std::string& field, std::string_view typed) {
  // Once KeepSubmitterText has run, a typed answer is converted at once. Before that the answer
  // stays UTF-8 and the field's address is listed, so KeepSubmitterText converts it when the
  // file's set is known. The find lists a field edited twice only once, so it is converted only
  // once.
  if (tafel.headerTextKept) {
    field = TafelTextTyped(tafel.encoding, typed);
    return;
  }
  field = std::string(typed);
  std::vector<std::string*>& typedFields = tafel.typedHeaderFields;
  if (std::find(typedFields.begin(), typedFields.end(), &field) == typedFields.end()) {
    typedFields.push_back(&field);
  }
}

}  // namespace

void HeaderEdit(Program& program, TinyTafelState& tafel, EditFrom from) {
  Console& console = program.console;
  // The enum's order makes each start ask its own prompt and every later one. For example, kCity
  // asks city, phone and comment. An empty answer keeps the shown value.
  if (from <= EditFrom::kName) {
    ShowValue(program, tafel, "What is your (submitter's) full Name  (", tafel.SubmitterName);
    if (std::string answer = FieldPromptTextUtf8(program); !answer.empty()) {
      KeepTyped(tafel, tafel.SubmitterName, answer);
    }
  }
  if (from <= EditFrom::kStreet) {
    ShowValue(program, tafel, "What is your Street Address  (", tafel.SubmitterStreet);
    if (std::string answer = FieldPromptTextUtf8(program); !answer.empty()) {
      KeepTyped(tafel, tafel.SubmitterStreet, answer);
    }
  }
  if (from <= EditFrom::kCity) {
    ShowValue(program, tafel, "What is your City, State, Zipcode  (", CityLine(tafel));
    // The three values come from one prompt. All three are replaced only when the city is not
    // empty, so an empty city keeps state and zip even if they were typed. A typed city with an
    // empty state empties the state.
    const std::vector<Field> fields =
        FieldPromptUtf8(program, {FieldKind::kText, FieldKind::kText, FieldKind::kText});
    if (!fields[0].text.empty()) {
      KeepTyped(tafel, tafel.SubmitterCity, fields[0].text);
      KeepTyped(tafel, tafel.SubmitterState, fields[1].text);
      KeepTyped(tafel, tafel.SubmitterZip, fields[2].text);
    }
  }
  if (from <= EditFrom::kPhone) {
    ShowValue(program, tafel, "What is your Phone number  (", tafel.SubmitterPhone);
    if (std::string answer = FieldPromptTextUtf8(program); !answer.empty()) {
      KeepTyped(tafel, tafel.SubmitterPhone, answer);
    }
  }
  // The comment is read whole, so it may hold commas; it must fit its line.
  while (true) {
    ShowValue(program, tafel, "Any Comments  (", tafel.SubmitterComment);
    std::string answer = LinePromptUtf8(program, "37 CHARACTERS OR LESS!! ");
    if (answer.empty()) return;
    if (TypedLength(answer) <= 37) {
      KeepTyped(tafel, tafel.SubmitterComment, answer);
      return;
    }
    console.Beep();
  }
}

// The note explains the keep-on-Enter rule that every prompt of HeaderEdit follows.
void FullHeaderEdit(Program& program, TinyTafelState& tafel) {
  program.console.LineBreak();
  program.console.WriteLine("To keep displayed value just press <Enter> else enter new value + <Enter>");
  program.console.LineBreak();
  HeaderEdit(program, tafel, EditFrom::kName);
}

// Shows the header until the user takes it; false on Esc.
bool HeaderConfirmation(Program& program, TinyTafelState& tafel) {
  Console& console = program.console;
  // Esc returns false at once, and Enter counts as Y. Any other key is echoed, runs the whole edit
  // from the name and redraws the header with the new values.
  while (true) {
    console.Clear();
    program.console.WriteLine("THIS IS HEADER INFORMATION FROM " + program.selectedGedcomFile +
                           " + YOUR CHANGES/COMMENTS:");
    console.LineBreak();
    TafelWriteLine(program.console, tafel.encoding, tafel.SubmitterName);
    TafelWriteLine(program.console, tafel.encoding, tafel.SubmitterStreet);
    TafelWriteLine(program.console, tafel.encoding, CityLine(tafel));
    TafelWriteLine(program.console, tafel.encoding, tafel.SubmitterPhone);
    ShowValue(program, tafel, "COMMENT (", tafel.SubmitterComment);
    console.LineBreak();
    // Only the note is highlighted; the foreground is restored before the question.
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
    FullHeaderEdit(program, tafel);
  }
}

}  // namespace kestro
