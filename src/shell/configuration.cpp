#include "shell/configuration.h"

#include <memory>
#include <optional>

#include "common/fields.h"
#include "common/number_forms.h"
#include "common/prompts.h"
#include "common/typing_slip.h"
#include "common/ways_out.h"
#include "platform/cp437.h"
#include "platform/run_time_error.h"
#include "shell/file_selection.h"

namespace kestro {
namespace {

// The text before a record's first blank; a record without one cannot be
// decoded.
bool DirectoryFromRecord(const std::string& record, std::string& directory) {
  std::size_t blank = record.find(' ');
  if (blank == std::string::npos) return false;
  directory = record.substr(0, blank);
  return true;
}

// A colour number as a numeric field reads it: blanks skipped, the number up
// to the first character that does not continue it, 0 without one.
int ColourFromText(std::string_view text) {
  return FieldToInteger(SplitFields(text, {FieldKind::kNumber})[0].number);
}

bool ColoursFromRecord(const std::string& record, Program& program) {
  std::size_t first = record.find(',');
  if (first == std::string::npos) return false;
  std::size_t second = record.find(',', first + 1);
  if (second == std::string::npos) return false;
  int foreground = ColourFromText(std::string_view(record).substr(0, first));
  int background = ColourFromText(std::string_view(record).substr(first + 1, second - first - 1));
  int border = ColourFromText(std::string_view(record).substr(second + 1));
  program.foreground = foreground;
  program.background = background;
  program.border = border;
  return true;
}

// Reading steps 2 to 4: each value taken stays in force even when a later
// record fails. False when a record cannot be read or decoded.
bool ReadConfiguration(Program& program) {
  try {
    RecordFile& file = *program.configFile;
    if (!DirectoryFromRecord(file.Read(1), program.gedcomDirectory)) return false;
    if (!DirectoryFromRecord(file.Read(2), program.outputDirectory)) return false;
    return ColoursFromRecord(file.Read(3), program);
  } catch (const RunTimeError&) {
    // While the handling is in force a failure here is the expected
    // configuration-read failure; otherwise it is handled as any other.
    if (program.errorHandling != ErrorHandling::kInForce) throw;
    return false;
  }
}

struct Colours {
  int foreground, background, border;
};

enum class Confirmation { kAccepted, kRejected };

// `before`: the colours the console shows, which the program falls back on
// when it refuses the stored ones (the error report and the farewell line
// then still have colours they can set).
Confirmation Confirm(Program& program, Colours before) {
  Console& console = program.console;
  for (;;) {
    console.Clear();
    console.Locate(10, 1);
    // From here on the stored colours are in force.
    try {
      console.SetColours(program.foreground, program.background, program.border);
    } catch (const RunTimeError&) {
      program.foreground = before.foreground;
      program.background = before.background;
      program.border = before.border;
      throw;
    }
    console.Write("Your gedcom (xxxxxxxx.GED) file is located in ");
    console.WriteLine(program.gedcomDirectory);
    console.Write("Your outputs will be saved to ");
    console.WriteLine(program.outputDirectory);
    console.SetColours(10);
    console.Write("Is this what you want ( Y or n )? ");
    char answer = SingleKeyInput(program);
    if (answer == 'Y' || answer == kKeyEnter) return Confirmation::kAccepted;
    if (answer == 'N') return Confirmation::kRejected;
    if (answer == 'Q') ShutdownSequence(program);
    console.Beep();
  }
}

// A drive/path answer: folded to upper case, a lone letter gets ":", and it
// must begin with A to E and end with ":" or "\".
bool AcceptDirectory(std::string& answer) {
  if (answer.size() == 1) answer += ':';
  if (answer.empty()) return false;
  char first = answer.front();
  char last = answer.back();
  return first >= 'A' && first <= 'E' && (last == ':' || last == '\\');
}

// `gedcomFilesNeeded`: the GEDCOM folder must list a GEDCOM file (options 3
// and 4 choose one there); option 6 reads only Tiny Tafels and takes any
// folder that exists.
void AskDirectories(Program& program, bool gedcomFilesNeeded) {
  Console& console = program.console;
  for (;;) {
    console.Clear();
    console.WriteLine("Which DRIVE/PATH will contain the xxxxxxxx.GED data files?");
    console.WriteLine("Format:  d[:\\directory name\\]  where d = drive A B C D or E");
    ShowTypingSlip(program);
    std::string answer = FoldUpper(FieldPromptText(program));
    if (answer == "Q") ShutdownSequence(program);
    if (!AcceptDirectory(answer)) {
      console.Beep();
      continue;
    }
    // A folder that lists no GEDCOM file is never kept.
    if (std::string slip = gedcomFilesNeeded ? GedcomFolderSlip(program, answer)
                                             : OutputFolderSlip(program, answer);
        !slip.empty()) {
      TypingSlip(program, std::move(slip));
      continue;
    }
    program.gedcomDirectory = answer;

    for (;;) {
      console.LineBreak();
      console.WriteLine("To which DRIVE/PATH do you want to save outputs? ");
      ShowTypingSlip(program);
      answer = FoldUpper(FieldPromptText(program));
      if (answer == "Q") break;
      if (!AcceptDirectory(answer)) {
        console.Beep();
        continue;
      }
      if (std::string slip = OutputFolderSlip(program, answer); !slip.empty()) {
        TypingSlip(program, std::move(slip));
        continue;
      }
      program.outputDirectory = answer;
      return;
    }
    // Q at the second question: both questions again.
    console.Beep();
  }
}

void WriteConfiguration(Program& program) {
  RecordFile& file = *program.configFile;
  file.Write(1, ConfigurationRecord(program.gedcomDirectory));
  file.Write(2, ConfigurationRecord(program.outputDirectory));
  file.Write(3, ConfigurationRecord(ColourText(program)));
  file.Commit();
}

}  // namespace

std::string ConfigurationRecord(std::string_view text) {
  std::string record(text.substr(0, kConfigurationRecordLength));
  record.resize(kConfigurationRecordLength, ' ');
  return record;
}

std::string ColourText(const Program& program) {
  return NumberText(program.foreground) + "," + NumberText(program.background) + "," +
         NumberText(program.border);
}

namespace {

// Reads KESTRO.CFN and has it confirmed; true when the directories must be
// asked for.
bool ReadAndConfirm(Program& program) {
  // A missing file reads as empty (it is made when the answers are written);
  // failing to open one is no read failure.
  program.configFile =
      std::make_unique<RecordFile>(program.disk, kConfigurationFile, kConfigurationRecordLength);
  Colours before{program.foreground, program.background, program.border};
  if (ReadConfiguration(program)) return Confirm(program, before) == Confirmation::kRejected;
  program.console.Beep();
  return true;
}

// The directory questions, then KESTRO.CFN written; the file closed after.
void AskAndWrite(Program& program, bool ask, bool gedcomFilesNeeded) {
  if (ask) {
    if (!program.configFile) {
      program.configFile = std::make_unique<RecordFile>(program.disk, kConfigurationFile,
                                                        kConfigurationRecordLength);
    }
    AskDirectories(program, gedcomFilesNeeded);
    WriteConfiguration(program);
  }
  program.configFile.reset();
}

}  // namespace

void Configure(Program& program) {
  AskAndWrite(program, ReadAndConfirm(program), /*gedcomFilesNeeded=*/false);
}

void ConfigureAndSelect(Program& program) {
  bool ask = ReadAndConfirm(program);
  // Option 4's run outlives the folder questions asked again.
  std::optional<TinyTafelRun> tafelRun;
  for (;;) {
    AskAndWrite(program, ask, /*gedcomFilesNeeded=*/true);
    if (FileSelection(program, tafelRun)) return;
    // The GEDCOM input directory lists no GEDCOM file: its question again.
    ask = true;
  }
}

}  // namespace kestro
