// The submitter header: the Tiny Tafel file's name, the submitter test, the
// submitter's values read from the file and confirmed or edited, and the
// optional entries.
#include "tafel/header.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/prompts.h"
#include "common/typing_slip.h"
#include "gedcom/gedcom_input.h"
#include "gedcom/gedcom_text.h"
#include "tafel/header_edit.h"
#include "tafel/header_missing.h"
#include "tafel/header_optional.h"
#include "tafel/header_read.h"
#include "tafel/tafel_text.h"

namespace kestro {
namespace {

// The submitter's fields as the Tiny Tafel keeps them; the selected file's
// set (as far as the fields read from it decide it) sets the Tiny Tafel's
// text. Fields typed meanwhile are UTF-8 whatever the file's set.
void KeepSubmitterText(Program& program, GedcomInput& input, bool fromFile) {
  std::string* const fields[] = {&program.SubmitterName, &program.SubmitterStreet,
                                 &program.SubmitterCity, &program.SubmitterState,
                                 &program.SubmitterZip,  &program.SubmitterPhone};
  const std::vector<std::string*>& typed = program.typedHeaderFields;
  auto wasTyped = [&](std::string* field) {
    return std::find(typed.begin(), typed.end(), field) != typed.end();
  };
  if (fromFile) {
    // GEDCOM's marks go from what the file gave: a doubled "@" is one, the
    // name's surname slashes none.
    for (std::string* field : fields) {
      if (wasTyped(field)) continue;
      GedcomUndoubleAt(*field);
      if (field == &program.SubmitterName) *field = GedcomNameText(*field);
    }
    for (std::string* field : fields) {
      if (!wasTyped(field)) input.SetFor(*field);
    }
  }
  program.tinyTafelInUtf8 = !CharSetIsCp437Like(input.Detection().set);
  if (fromFile) {
    for (std::string* field : fields) {
      if (!wasTyped(field)) TafelTextFromFile(program, input.Detection().set, *field);
    }
  }
  for (std::string* field : typed) *field = TafelTextTyped(program, *field);
  program.typedHeaderFields.clear();
  program.headerTextKept = true;
}

// "NAME.TT exists: (A)ppend another Tiny Tafel or (R)eplace it?": true for
// R, false for A or Enter; any other key beeps and asks again.
bool ReplaceExistingTafel(Program& program) {
  Console& console = program.console;
  const std::string& file = program.TinyTafelFile;
  const std::string leaf = file.substr(file.find_last_of(":\\") + 1);
  for (;;) {
    console.Write(leaf + " exists: (A)ppend another Tiny Tafel or (R)eplace it? ");
    const char key = SingleKeyInput(program);
    if (key == 'A' || key == kKeyEnter || key == 'R') {
      console.WriteLine(key == 'R' ? "R" : "A");
      return key == 'R';
    }
    console.Beep();
    console.LineBreak();
  }
}

}  // namespace

std::optional<GedcomInput> SubmitterHeader(Program& program) {
  Console& console = program.console;
  console.Clear();
  program.console.WriteLine("TINY TAFEL FILE GENERATION");
  console.LineBreak();
  const std::string& name = program.selectedFileName;
  program.TinyTafelFile =
      program.outputDirectory + name.substr(0, name.size() >= 3 ? name.size() - 3 : 0) + "TT";
  program.console.WriteLine("THE NAME OF THE TINY TAFEL FILE WILL BE " + program.TinyTafelFile);
  // A name held by a FIFO, device or folder is refused as a slip of the
  // file selection, before any question.
  if (std::string slip = NotAFileSlip(program, program.TinyTafelFile, program.TinyTafelFile);
      !slip.empty()) {
    TypingSlip(program, std::move(slip));
    return std::nullopt;
  }
  program.tinyTafelReplacesFile =
      program.disk.Exists(program.TinyTafelFile) && ReplaceExistingTafel(program);
  console.LineBreak();

  // Typed fields wait for the file's set until the submitter has been read.
  program.typedHeaderFields.clear();
  program.headerTextKept = false;

  // The file is opened once for all that reads it: the mention test, the
  // search and the collection.
  std::optional<GedcomInput> input(std::in_place, program, program.selectedGedcomFile);
  // The flag stays on once a file mentioned a submitter (the shutdown then
  // removes the scratch pair), but each file must mention one itself.
  if (!MentionsSubmitter(input->Lines())) MissingSubmitterHelp(program);
  program.SubmitterMention = true;

  // The search reads the file from its first line, as often as it needs.
  const bool fromFile = SubmitterSearch(program, [&]() -> GedcomReader& {
    input->Rewind();
    return input->Lines();
  });
  // The collection reads every line after the header record (the submitter
  // record may stand anywhere, and the collection passes over it).
  input->Rewind();
  SkipHeaderRecord(input->Lines());
  KeepSubmitterText(program, *input, fromFile);
  if (!HeaderConfirmation(program)) return std::nullopt;
  OptionalEntries(program);
  return input;
}

}  // namespace kestro
