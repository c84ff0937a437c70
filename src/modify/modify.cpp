#include "modify/modify.h"

#include "common/prompts.h"
#include "common/typing_slip.h"
#include "gedcom/gedcom_input.h"
#include "modify/capitalisations.h"
#include "modify/modification.h"
#include "platform/gedzip.h"
#include "platform/run_time_error.h"

#include <filesystem>
#include <string>

namespace kestro {
namespace {

// "MNAME.GED exists. Replace it (Y or n)?": true for Y or Enter, false for
// N; any other key beeps and asks again.
bool ReplaceExistingCopy(Program& program, std::string_view outputName) {
  Console& console = program.console;
  const std::string_view leaf = outputName.substr(outputName.find_last_of(":\\") + 1);
  console.LineBreak();
  for (;;) {
    console.Write(std::string(leaf) + " exists. Replace it (Y or n)? ");
    const char key = SingleKeyInput(program);
    if (key == 'Y' || key == kKeyEnter || key == 'N') {
      console.WriteLine(key == 'N' ? "N" : "Y");
      return key != 'N';
    }
    console.Beep();
    console.LineBreak();
  }
}

}  // namespace

AfterModification RunModification(Program& program) {
  ModificationChoice choice = ModificationMenu(program);
  if (choice == ModificationChoice::kNone) return AfterModification::kMainMenu;

  // Input first, then output: a file that cannot be opened fails right
  // after the menu, before any dialogue.
  std::string outputName = ModifiedFileName(program.outputDirectory, program.selectedFileName);
  GedcomInput input(program, program.selectedGedcomFile);
  // Creating the output would empty the input if both were one file (for
  // example MMMMMMMM.GED with the same input and output folders): refuse it
  // before anything is written.
  if (program.disk.SameFile(program.selectedGedcomFile, outputName)) {
    throw RunTimeError{kErrorFileAlreadyOpen};
  }
  // A name held by a FIFO, device or folder is refused as a slip of the
  // file selection, before anything is written.
  if (std::string slip = NotAFileSlip(program, outputName, outputName); !slip.empty()) {
    TypingSlip(program, std::move(slip));
    return AfterModification::kFileSelection;
  }
  // An earlier copy (of this file, or of another whose name begins alike)
  // is replaced only when the user says so.
  if (program.disk.Exists(outputName) && !ReplaceExistingCopy(program, outputName)) {
    return AfterModification::kFileSelection;
  }
  // A GEDCOM archive's copy is its gedcom.ged copied to a temporary that
  // never takes a name, then the archive made of it and the other entries.
  const bool archive = IsGedzipName(program.selectedGedcomFile);
  if (archive) GedzipCheckCopy(program.disk, program.selectedGedcomFile);
  program.output =
      std::make_unique<OutputFile>(program.disk, outputName, OutputFile::Mode::kReplace);
  // A UTF-16 file is read and changed as UTF-8; its copy goes back to its
  // own byte order.
  const CharSet set = input.Detection().set;
  if (CharSetIsUtf16(set)) program.output->SetEncoder(Utf16Writer(set == CharSet::kUtf16Be));

  SurnameCapitalizations capitalizations;
  if (choice == ModificationChoice::kFirstLetterCaps) {
    capitalizations = AskSurnameCapitalizations(program);
  }

  Console& console = program.console;
  console.LineBreak();
  console.Write("Data from " + program.selectedGedcomFile + " being converted for " + outputName);
  console.LineBreak();
  console.Write("PLEASE WAIT");
  console.LineBreak();
  ProgressRuler(program);

  const std::int64_t changeCount =
      ModificationCopy(program, choice, input, *program.output, capitalizations);
  input.Close();
  if (archive) {
    const std::filesystem::path gedcom = program.output->Finish();
    GedzipWriteCopy(program.disk, program.selectedGedcomFile, gedcom, outputName);
    program.output.reset();
  }
  ModificationEnd(program, changeCount);
}

}  // namespace kestro
