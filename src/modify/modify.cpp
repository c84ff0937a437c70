#include "modify/modify.h"

#include <memory>

#include "gedcom/gedcom_char_set.h"
#include "gedcom/gedcom_reader.h"
#include "common/prompts.h"
#include "modify/capitalisations.h"
#include "modify/modification.h"
#include "platform/run_time_error.h"

namespace kestro {

void RunModification(Program& program) {
  ModificationChoice choice = ModificationMenu(program);
  if (choice == ModificationChoice::kNone) return;

  // Input first, then output: a file that cannot be opened fails right
  // after the menu, before any dialogue.
  std::string outputName = ModifiedFileName(program.outputDirectory, program.selectedFileName);
  // The set comes from a look at the file's start before it is opened for
  // the copy (a file open once cannot be opened again).
  const CharSetDetection charSet = GedcomCharSet(program.disk, program.selectedGedcomFile);
  program.gedcomInput = std::make_unique<InputFile>(program.disk, program.selectedGedcomFile);
  // Creating the output would empty the input if both were one file (for
  // example MMMMMMMM.GED with the same input and output folders): refuse it
  // before anything is written.
  if (program.disk.SameFile(program.selectedGedcomFile, outputName)) {
    throw RunTimeError{kErrorFileAlreadyOpen};
  }
  program.output = std::make_unique<OutputFile>(program.disk, outputName, OutputFile::Mode::kReplace);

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

  program.abbreviationCount = 0;
  std::int64_t changeCount = 0;
  {
    // The reader (and what it reads ahead) ends before the input closes.
    GedcomReader reader(*program.gedcomInput);
    changeCount =
        ModificationCopy(program, choice, reader, *program.output, capitalizations, charSet);
  }
  ModificationEnd(program, changeCount);
}

}  // namespace kestro
