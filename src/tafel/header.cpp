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
void KeepSubmitterText(TinyTafelState& tafel, GedcomInput& input, bool fromFile) {
  std::string* const fields[] = {&tafel.SubmitterName, &tafel.SubmitterStreet,
                                 &tafel.SubmitterCity, &tafel.SubmitterState,
                                 &tafel.SubmitterZip,  &tafel.SubmitterPhone};
  const std::vector<std::string*>& typed = tafel.typedHeaderFields;
  auto wasTyped = [&](std::string* field) {
    return std::find(typed.begin(), typed.end(), field) != typed.end();
  };
  if (fromFile) {
    // GEDCOM's marks go from what the file gave: a doubled "@" is one, the
    // name's surname slashes none.
    for (std::string* field : fields) {
      if (wasTyped(field)) continue;
      GedcomUndoubleAt(*field);
      if (field == &tafel.SubmitterName) *field = GedcomNameText(*field);
    }
    for (std::string* field : fields) {
      if (!wasTyped(field)) input.SetFor(*field);
    }
  }
  tafel.encoding =
      CharSetIsCp437Like(input.Detection().set) ? TafelEncoding::kCp437 : TafelEncoding::kUtf8;
  if (fromFile) {
    for (std::string* field : fields) {
      if (!wasTyped(field)) TafelTextFromFile(tafel.encoding, input.Detection().set, *field);
    }
  }
  for (std::string* field : typed) *field = TafelTextTyped(tafel.encoding, *field);
  tafel.typedHeaderFields.clear();
  tafel.headerTextKept = true;
}

// "NAME.TT exists: (A)ppend another Tiny Tafel or (R)eplace it?": true for
// R, false for A or Enter; any other key beeps and asks again.
bool ReplaceExistingTafel(Program& program, const TinyTafelState& tafel) {
  Console& console = program.console;
  const std::string& file = tafel.TinyTafelFile;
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

std::optional<GedcomInput> SubmitterHeader(Program& program, TinyTafelState& tafel) {
  Console& console = program.console;
  console.Clear();
  program.console.WriteLine("TINY TAFEL FILE GENERATION");
  console.LineBreak();
  const std::string& name = program.selectedFileName;
  tafel.TinyTafelFile =
      program.outputDirectory + name.substr(0, name.size() >= 3 ? name.size() - 3 : 0) + "TT";
  program.console.WriteLine("THE NAME OF THE TINY TAFEL FILE WILL BE " + tafel.TinyTafelFile);
  // A name held by a FIFO, device or folder is refused as a slip of the
  // file selection, before any question.
  if (std::string slip = NotAFileSlip(program, tafel.TinyTafelFile, tafel.TinyTafelFile);
      !slip.empty()) {
    TypingSlip(program, std::move(slip));
    return std::nullopt;
  }
  tafel.tinyTafelReplacesFile =
      program.disk.Exists(tafel.TinyTafelFile) && ReplaceExistingTafel(program, tafel);
  console.LineBreak();

  // Typed fields wait for the file's set until the submitter has been read.
  tafel.typedHeaderFields.clear();
  tafel.headerTextKept = false;

  // The file is opened once for all that reads it: the mention test, the
  // search and the collection.
  std::optional<GedcomInput> input(std::in_place, program, program.selectedGedcomFile);
  // The flag stays on once a file mentioned a submitter (the shutdown then
  // removes the scratch pair), but each file must mention one itself.
  if (!MentionsSubmitter(input->Lines())) MissingSubmitterHelp(program);
  tafel.SubmitterMention = true;

  // The search reads the file from its first line, as often as it needs.
  const bool fromFile = SubmitterSearch(program, tafel, [&]() -> GedcomReader& {
    input->Rewind();
    return input->Lines();
  });
  // The collection reads every line after the header record (the submitter
  // record may stand anywhere, and the collection passes over it).
  input->Rewind();
  SkipHeaderRecord(input->Lines());
  KeepSubmitterText(tafel, *input, fromFile);
  if (!HeaderConfirmation(program, tafel)) return std::nullopt;
  OptionalEntries(program, tafel);
  return input;
}

}  // namespace kestro
