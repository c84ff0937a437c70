// KESTRO: Tiny Tafel files and GEDCOM modifications for genealogists.
// Reads the command line, picks the console (a terminal, or a script on
// stdin/stdout), runs the program and hands its exit status to the system.
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "match/match.h"
#include "platform/clock.h"
#include "platform/console_devices.h"
#include "platform/printer.h"
#include "shell/shell.h"

namespace {

// kestro --match: the report on standard output, UTF-8 with LF line ends; 2
// when your Tafel cannot be read (a line on standard error, nothing on
// standard output).
int MatchOnStandardOutput(const kestro::CommandLine& line) {
  std::vector<std::filesystem::path> others = line.otherTafels;
  if (others.empty()) {
    others.push_back(std::filesystem::absolute(line.yourTafel).parent_path());
  }
  const kestro::TafelFile yours{line.yourTafel.filename().string(), line.yourTafel};
  try {
    kestro::RunMatch(yours, kestro::TafelFilesOf(others), [](std::string_view text) {
      std::fwrite(text.data(), 1, text.size(), stdout);
      std::fputc('\n', stdout);
    });
  } catch (const kestro::RunTimeError& error) {
    std::fprintf(stderr, "kestro: %s cannot be read (%s)\n", line.yourTafel.c_str(),
                 kestro::ErrorCodeText(error.code));
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The command line is settled before anything touches the screen.
  kestro::CommandLine line = kestro::ReadCommandLine(argc, argv);
  switch (line.action) {
    case kestro::CommandLine::Action::kHelp:
      std::fputs(kestro::CommandLineHelp().c_str(), stdout);
      return 0;
    case kestro::CommandLine::Action::kVersion:
      std::fputs(kestro::CommandLineVersion().c_str(), stdout);
      return 0;
    case kestro::CommandLine::Action::kUsageError:
      std::fprintf(stderr, "%s\n", line.error.c_str());
      return kestro::kUsageErrorStatus;
    case kestro::CommandLine::Action::kMatch:
      return MatchOnStandardOutput(line);
    case kestro::CommandLine::Action::kRun:
      break;
  }
  // Drive C: is the folder named on the command line, or the current one.
  const std::filesystem::path driveC =
      line.folder.empty() ? std::filesystem::current_path() : std::filesystem::absolute(line.folder);

  // Only the character type: numbers are read and written the same everywhere.
  std::setlocale(LC_CTYPE, "");
  kestro::InstallSignalHandlers();
  // Signal handlers come first, so the terminal library leaves them alone.
  std::unique_ptr<kestro::ConsoleDevice> device;
  if (kestro::StdioIsTerminal()) device = kestro::MakeTerminalConsole();
  if (!device) device = kestro::MakeScriptConsole();
  kestro::Console console(*device);
  kestro::DosDisk disk(driveC);
  kestro::Clock clock;
  kestro::Printer printer;
  // A GEDCOM file on the command line stands on the file prompt under the
  // name the listing shows it by.
  std::string offered;
  if (!line.gedcomFile.empty()) offered = disk.DosNameOf(line.gedcomFile);
  return kestro::RunKestro({.console = console,
                            .disk = disk,
                            .clock = &clock,
                            .printer = &printer,
                            .offeredFileName = offered});
}
