// The merge: a further GEDCOM file, chosen by drive, path and name, scanned
// into the open store after the selected file's surnames.
#include "tafel/collection_merge.h"

#include <string>

#include "common/directory_listing.h"
#include "common/prompts.h"
#include "common/typing_slip.h"
#include "gedcom/gedcom_input.h"
#include "platform/cp437.h"
#include "tafel/collection.h"
#include "tafel/undated_surnames.h"

namespace kestro {

bool MergeDialogue(Program& program, TinyTafelState& tafel, NameStore& store) {
  Console& console = program.console;
  // The drive and path of the file to merge.
  while (true) {
    console.Clear();
    console.Write("Which DRIVE/PATH will contain the next xxxxxxxx.GED data file?");
    console.LineBreak();
    console.Write("Format:  d:[\\directory name\\]  where d = A B C or D");
    console.LineBreak();
    ShowTypingSlip(program);
    std::string answer = FoldUpper(FieldPromptText(program));
    if (answer.size() == 1) answer += ':';
    // A refused answer leaves the directory as it was.
    if (answer.empty() || (answer.back() != '\\' && answer.back() != ':')) {
      console.Beep();
      continue;
    }
    // Drive E keeps the directory as it was, and lists that.
    const std::string directory =
        answer[0] >= 'A' && answer[0] <= 'D' ? answer : program.gedcomDirectory;
    if (std::string slip = GedcomFolderSlip(program, directory); !slip.empty()) {
      TypingSlip(program, std::move(slip));
      continue;
    }
    program.gedcomDirectory = directory;
    break;
  }
  // The file name.
  std::string path;
  while (true) {
    console.Clear();
    console.Write("Files in memory");
    console.LineBreak();
    GedcomFilesListing(program, program.gedcomDirectory);
    console.LineBreak();
    ShowTypingSlip(program);
    std::string answer = LinePrompt(program, "SELECT GEDCOM (xxxxxxxx.GED) FILE TO MERGE :  ");
    if (answer.empty()) return false;
    answer = FoldUpper(answer);
    const std::size_t dot = answer.find('.');
    if (dot != std::string::npos && dot + 1 > 8) {
      answer = answer.substr(0, 8) + answer.substr(dot);
    }
    const std::string fileName = dot == std::string::npos && answer.size() > 8
                                     ? answer + ".GED"
                                     : GedcomFileName(program.disk, program.gedcomDirectory, answer);
    if (fileName.empty()) {
      console.Beep();
      continue;
    }
    path = program.gedcomDirectory + fileName;
    if (program.disk.Exists(path)) break;
    TypingSlip(program, fileName + " is not in " + program.gedcomDirectory);
  }
  ShowLongName(program, path);
  tafel.Merged = true;
  tafel.MergedFile = path;
  GedcomInput input(program, path);
  // The estimate reads each merged file again.
  if (store.undated != nullptr) AddUndatedFile(*store.undated, path);
  tafel.SurnameTotalBeforeMerge = tafel.SurnameTotal;
  tafel.IndividualTotalBeforeMerge = tafel.IndividualTotal;
  ContinueCollection(program, tafel, store, input);
  return true;
}

}  // namespace kestro
