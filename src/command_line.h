#pragma once
// KESTRO's command line: kestro [OPTION]... [FOLDER | GEDCOM-FILE], or
// kestro --match MINE.TT [FILE-OR-FOLDER]...
#include <filesystem>
#include <string>
#include <vector>

namespace kestro {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kMatch, kUsageError };
  Action action = Action::kRun;
  // The folder that becomes drive C:, as given; empty for the current folder.
  std::filesystem::path folder;
  // A GEDCOM file named instead of a folder: its host name in `folder`.
  std::string gedcomFile;
  // For kMatch: your Tiny Tafel, and the files and folders to compare it
  // with (none: your Tafel's folder), as given.
  std::filesystem::path yourTafel;
  std::vector<std::filesystem::path> otherTafels;
  // For kUsageError: the one line for standard error, without its end.
  std::string error;
};

// Reads the options and the folder or GEDCOM file. --help and --version act
// at once, in the order given; an unknown option, a second argument, or one
// that does not exist (or is neither a folder nor a regular file whose name
// ends in .ged) is a usage error. With --match the other words name files
// and folders to compare with: one that does not exist is a usage error
// (your own Tafel is looked at only when it is read). Touches nothing but
// the file system's view of the arguments.
CommandLine ReadCommandLine(int argc, char* argv[]);

// The text of --help and of --version, each ending in a line break.
std::string CommandLineHelp();
std::string CommandLineVersion();

// The exit status of a usage error (EX_USAGE of sysexits.h).
inline constexpr int kUsageErrorStatus = 64;

}  // namespace kestro
