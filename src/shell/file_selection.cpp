#include "shell/file_selection.h"

#include "common/prompts.h"
#include "common/ways_out.h"
#include "modify/modify.h"
#include "tafel/tafel.h"

namespace kestro {
namespace {

// An entry begins on a new row once the cursor has passed this column.
constexpr int kLastEntryColumn = 62;

// "SMITH   .GED      " or "GED     .    <DIR> ": 18 columns.
std::string EntryText(const DosListEntry& entry) {
  std::size_t dot = entry.name.find('.');
  std::string base = entry.name.substr(0, dot);
  base.resize(8, ' ');
  std::string text = base;
  if (dot == std::string::npos) {
    text += "    ";
  } else {
    std::string extension = entry.name.substr(dot + 1);
    extension.resize(3, ' ');
    text += "." + extension;
  }
  text += entry.isDirectory ? "<DIR> " : "      ";
  return text;
}

}  // namespace

void DirectoryListing(Program& program, std::string_view dosPattern) {
  Console& console = program.console;
  DosListing listing = program.disk.List(dosPattern);
  console.LineBreak();
  for (const DosListEntry& entry : listing.entries) {
    if (console.Column() > kLastEntryColumn) console.LineBreak();
    console.Write(EntryText(entry));
  }
  console.LineBreak();
  WriteNumber(program, static_cast<std::int64_t>(listing.freeBytes));
  console.Write("Bytes free");
  console.LineBreak();
}

bool SelectGedcomFile(Program& program, const std::string& name) {
  std::size_t dot = name.find('.');
  if (dot == std::string::npos) {
    if (name.size() > 8) return false;
    program.selectedFileName = name + ".GED";
  } else {
    bool gedExtension = name.size() >= 4 && name.compare(name.size() - 4, 4, ".GED") == 0;
    if (!gedExtension || dot > 8) return false;
    program.selectedFileName = name;
  }
  program.selectedGedcomFile = program.gedcomDirectory + program.selectedFileName;
  return true;
}

void FileSelection(Program& program) {
  Console& console = program.console;
  for (;;) {
    console.Clear();
    console.SetColours(program.foreground, program.background, program.border);
    console.Write("DATA FILES AVAILABLE IN DEFAULT DRIVE:");
    console.LineBreak();
    DirectoryListing(program, program.gedcomDirectory + "*.GED");
    console.LineBreak();
    console.Write("press Retrn (or Enter) to return to DOS");
    console.LineBreak();
    console.LineBreak();
    std::string name =
        FoldUpper(LinePrompt(program, "SELECT GEDCOM (xxxxxxxx.GED) FILE TO CONVERT:  "));
    if (name.empty()) FinalExit(program);
    if (!SelectGedcomFile(program, name)) {
      console.Beep();
      continue;
    }
    if (program.mainMenuChoice == 3) {
      RunModification(program);
      return;
    }
    // Option 4 returns only when its header is declined: select again.
    if (RunTinyTafel(program)) return;
  }
}

}  // namespace kestro
