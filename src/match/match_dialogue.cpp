#include "match/match_dialogue.h"

#include <memory>
#include <vector>

#include "common/directory_listing.h"
#include "common/prompts.h"
#include "common/typing_slip.h"
#include "match/match_run.h"
#include "platform/cp437.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

// The report's last row on a page; the pause prompt takes the rows below.
constexpr int kLastReportRow = 22;

// A typed Tafel name in capitals with ".TT", or empty when it cannot be a
// DOS name of a Tafel.
std::string TafelName(std::string name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) name += ".TT";
  const std::size_t stem = name.find('.');
  if (stem == 0 || stem > 8 || !name.ends_with(".TT") || name.size() - stem != 3) return {};
  return name;
}

// A drive/path answer as the directory questions take it: a lone letter
// gets ":", and it must begin with A to E and end with ":" or "\".
bool AcceptFolder(std::string& answer) {
  if (answer.size() == 1) answer += ':';
  if (answer.empty()) return false;
  const char first = answer.front();
  const char last = answer.back();
  return first >= 'A' && first <= 'E' && (last == ':' || last == '\\');
}

// Your Tafel, chosen from the listing of the output directory; empty for
// Enter alone.
std::string AskYourTafel(Program& program) {
  Console& console = program.console;
  for (;;) {
    console.Clear();
    console.SetColours(program.foreground, program.background, program.border);
    console.Write("TINY TAFELS AVAILABLE IN OUTPUT DRIVE:");
    console.LineBreak();
    try {
      DirectoryListing(program, program.outputDirectory + "*.TT");
    } catch (const RunTimeError& error) {
      if (error.code != kErrorFileNotFound) throw;
      console.LineBreak();
      console.WriteLine("No Tiny Tafel (xxxxxxxx.TT) in " + program.outputDirectory);
      PausePrompt(program);
      return {};
    }
    console.LineBreak();
    console.Write("press Retrn (or Enter) to return to the menu");
    console.LineBreak();
    console.LineBreak();
    ShowTypingSlip(program);
    const std::string typed =
        FoldUpper(LinePrompt(program, "SELECT YOUR TINY TAFEL (xxxxxxxx.TT):  "));
    if (typed.empty()) return {};
    const std::string name = TafelName(typed);
    if (name.empty()) {
      console.Beep();
      continue;
    }
    if (!program.disk.Exists(program.outputDirectory + name)) {
      TypingSlip(program, name + " is not in " + program.outputDirectory);
      continue;
    }
    return name;
  }
}

// The drive/path of the Tafels to compare with; Enter: the output directory.
std::string AskOtherFolder(Program& program) {
  Console& console = program.console;
  for (;;) {
    console.LineBreak();
    // One question of 81 characters, broken between words.
    console.WriteLine("Which DRIVE/PATH holds the Tiny Tafels to compare with");
    console.WriteLine("(Enter: the output drive)?");
    ShowTypingSlip(program);
    std::string answer = FoldUpper(FieldPromptText(program));
    if (answer.empty()) return program.outputDirectory;
    if (!AcceptFolder(answer)) {
      console.Beep();
      continue;
    }
    if (std::string slip = OutputFolderSlip(program, answer); !slip.empty()) {
      TypingSlip(program, std::move(slip));
      continue;
    }
    return answer;
  }
}

// Whether the report may go to `file`: yes when it does not exist, else the
// answer to "NAME.MAT exists. Replace it (Y or n)?".
bool MayWrite(Program& program, const std::string& file, const std::string& name) {
  if (!program.disk.Exists(file)) return true;
  Console& console = program.console;
  console.LineBreak();
  for (;;) {
    console.Write(name + " exists. Replace it (Y or n)? ");
    const char answer = SingleKeyInput(program);
    if (answer == 'Y' || answer == kKeyEnter) return true;
    if (answer == 'N') return false;
    console.Beep();
    console.LineBreak();
  }
}

// The Tafels of a folder, by their DOS names (aliases for long names).
std::vector<TafelFile> FolderTafels(const Program& program, const std::string& folder) {
  DosListing listing;
  try {
    listing = program.disk.List(folder + "*.TT");
  } catch (const RunTimeError& error) {
    if (error.code != kErrorFileNotFound) throw;
  }
  std::vector<TafelFile> files;
  for (const DosListEntry& entry : listing.entries) {
    if (entry.isDirectory) continue;
    files.push_back({entry.name, program.disk.Find(folder + entry.name)});
  }
  return files;
}

}  // namespace

std::string MatchReportFileName(std::string_view yourTafel) {
  std::string name(yourTafel);
  name.resize(name.size() - 2);  // "TT"
  return name + "MAT";
}

void RunMatchDialogue(Program& program) {
  const std::string yours = AskYourTafel(program);
  if (yours.empty()) return;
  const std::string folder = AskOtherFolder(program);
  const std::string reportFile = MatchReportFileName(program.outputDirectory + yours);
  const bool write = MayWrite(program, reportFile, MatchReportFileName(yours));

  Console& console = program.console;
  console.Clear();
  console.WriteLine("PLEASE WAIT");
  bool firstLine = true;
  const auto page = [&](std::string_view line) {
    // The report file is made once your Tafel was read: a Tafel that cannot
    // be read leaves an earlier report as it was.
    if (firstLine) {
      firstLine = false;
      console.Clear();
      if (write) {
        program.output = std::make_unique<OutputFile>(program.disk, reportFile,
                                                      OutputFile::Mode::kReplace);
      }
    }
    if (program.output) program.output->WriteLine(line);
    if (console.Row() > kLastReportRow) {
      PausePrompt(program);
      console.Clear();
    }
    console.WriteLineUtf8(line);
  };
  RunMatch({yours, program.disk.Find(program.outputDirectory + yours)},
           FolderTafels(program, folder), page);
  if (program.output) {
    program.output->Close();
    program.output.reset();
  }
  PausePrompt(program);
}

}  // namespace kestro
