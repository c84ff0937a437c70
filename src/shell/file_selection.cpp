#include "shell/file_selection.h"

#include <optional>

#include "common/directory_listing.h"
#include "common/prompts.h"
#include "common/typing_slip.h"
#include "common/ways_out.h"
#include "modify/modify.h"
#include "platform/cp437.h"
#include "tafel/tafel.h"

namespace kestro {

bool SelectGedcomFile(Program& program, const std::string& name) {
  std::string fileName = GedcomFileName(program.disk, program.gedcomDirectory, name);
  if (fileName.empty()) return false;
  program.selectedFileName = std::move(fileName);
  program.selectedGedcomFile = program.gedcomDirectory + program.selectedFileName;
  return true;
}

bool FileSelection(Program& program) {
  std::optional<TinyTafelRun> tafelRun;
  return FileSelection(program, tafelRun);
}

bool FileSelection(Program& program, std::optional<TinyTafelRun>& tafelRun) {
  Console& console = program.console;
  for (;;) {
    // A folder that lists no GEDCOM file is a slip of the directory answer.
    if (std::string slip = GedcomFolderSlip(program, program.gedcomDirectory); !slip.empty()) {
      TypingSlip(program, std::move(slip));
      return false;
    }
    console.Clear();
    console.SetColours(program.foreground, program.background, program.border);
    console.Write("DATA FILES AVAILABLE IN DEFAULT DRIVE:");
    console.LineBreak();
    GedcomFilesListing(program, program.gedcomDirectory);
    console.LineBreak();
    console.Write("press Retrn (or Enter) to return to DOS");
    console.LineBreak();
    console.LineBreak();
    ShowTypingSlip(program);
    std::string name = FoldUpper(LinePrompt(
        program, "SELECT GEDCOM (xxxxxxxx.GED) FILE TO CONVERT:  ", program.offeredFileName));
    if (name.empty()) FinalExit(program);
    if (!SelectGedcomFile(program, name)) {
      console.Beep();
      continue;
    }
    // A FIFO, device or folder of that name is no GEDCOM file either; it
    // is never opened (a FIFO would hold the program).
    if (std::string slip = NotAFileSlip(program, program.selectedGedcomFile,
                                        program.selectedFileName);
        !slip.empty()) {
      TypingSlip(program, std::move(slip));
      continue;
    }
    if (!program.disk.Exists(program.selectedGedcomFile)) {
      TypingSlip(program, program.selectedFileName + " is not in " + program.gedcomDirectory);
      continue;
    }
    ShowLongName(program, program.selectedGedcomFile);
    if (program.mainMenuChoice == 3) {
      if (RunModification(program) == AfterModification::kMainMenu) return true;
      continue;
    }
    // Option 4 returns only when its header is declined: select again.
    if (!tafelRun) tafelRun.emplace(program);
    if (RunTinyTafel(program, *tafelRun)) return true;
  }
}

}  // namespace kestro
