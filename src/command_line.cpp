#include "command_line.h"

#include <getopt.h>

#include <string_view>
#include <system_error>

namespace kestro {
namespace {

// --version has no short form, so its value is no character.
constexpr int kVersionOption = 256;
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {nullptr, 0, nullptr, 0},
};

// A word of the command line in quotes.
std::string Quoted(std::string_view word) {
  std::string out = "'";
  out.append(word);
  out.push_back('\'');
  return out;
}

// Whether a file name ends in ".ged", in any case.
// A GEDCOM file (.ged) or a GEDCOM archive (.gdz), in any case.
bool EndsInGed(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view end = name.substr(name.size() - 4);
  return end[0] == '.' && (end[1] | 0x20) == 'g' &&
         (((end[2] | 0x20) == 'e' && (end[3] | 0x20) == 'd') ||
          ((end[2] | 0x20) == 'd' && (end[3] | 0x20) == 'z'));
}

CommandLine Act(CommandLine::Action action) {
  CommandLine line;
  line.action = action;
  return line;
}

CommandLine UsageError(const std::string& message) {
  CommandLine line = Act(CommandLine::Action::kUsageError);
  line.error = "kestro: " + message + " (kestro --help shows the usage)";
  return line;
}

}  // namespace

CommandLine ReadCommandLine(int argc, char* argv[]) {
  // Our own one-line messages replace getopt's; a fresh scan each call.
  opterr = 0;
  optind = 0;
  for (;;) {
    int option = getopt_long(argc, argv, "h", kOptions, nullptr);
    if (option == -1) break;
    if (option == 'h') return Act(CommandLine::Action::kHelp);
    if (option == kVersionOption) return Act(CommandLine::Action::kVersion);
    // A long option that is unknown (optopt 0) or given a value it does not
    // take is the whole word just passed; a short one is its letter.
    const bool longOption = optopt == 0 || optopt == 'h' || optopt == kVersionOption;
    std::string given = longOption ? std::string(argv[optind - 1]) : std::string(2, '-');
    if (!longOption) given[1] = static_cast<char>(optopt);
    return UsageError("invalid option " + Quoted(given));
  }
  if (argc - optind > 1) {
    return UsageError("one folder or GEDCOM file only, not also " + Quoted(argv[optind + 1]));
  }
  CommandLine line;
  if (optind == argc) return line;
  const std::filesystem::path given = argv[optind];
  const bool gedName = EndsInGed(given.filename().string());
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(given, error);
  if (!std::filesystem::exists(status)) {
    return UsageError((gedName ? "GEDCOM file " : "folder ") + Quoted(given.string()) +
                      " does not exist");
  }
  if (std::filesystem::is_directory(status)) {
    line.folder = given;
    return line;
  }
  if (!gedName || !std::filesystem::is_regular_file(status)) {
    return UsageError(Quoted(given.string()) + " is not a folder or a GEDCOM file (NAME.GED or NAME.GDZ)");
  }
  // The file's folder is drive C:; the file is offered at the file prompt.
  line.folder = given.has_parent_path() ? given.parent_path() : std::filesystem::path(".");
  line.gedcomFile = given.filename().string();
  return line;
}

std::string CommandLineHelp() {
  return "Usage: kestro [OPTION]... [FOLDER | GEDCOM-FILE]\n"
         "Make a Tiny Tafel (NAME.TT), the surname summary genealogists exchange, from\n"
         "GEDCOM files, or a modified copy of a GEDCOM file (MNAME.GED): names in\n"
         "capitals or initial capitals, state names abbreviated. KESTRO shows an 80x25\n"
         "text screen in the terminal; each question takes one key or one typed line.\n"
         "\n"
         "FOLDER becomes drive C: (it holds KESTRO.CFN, and is where the GEDCOM files\n"
         "and the outputs are looked for first); without it, the current folder does.\n"
         "GEDCOM-FILE (a file whose name ends in .ged, or a .gdz archive) makes its\n"
         "folder drive C: and stands on the file prompt as if typed: Enter takes it,\n"
         "Backspace edits it.\n"
         "A GEDCOM file whose name is no DOS 8.3 name is listed under a short alias\n"
         "such as SMITHF~1.GED.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "      --version  show the version and exit\n"
         "\n"
         "When standard input or standard output is not a terminal, KESTRO runs in\n"
         "script mode: keys are read from standard input as UTF-8 text, and each\n"
         "screen at which it waits is written to standard output, followed by a line\n"
         "holding a form feed.\n"
         "\n"
         "Exit status: 0 a normal end; 1 ended by a run-time error (its code is on\n"
         "the screen); 2 a failure reported on standard error; 3 script input ran\n"
         "out; 64 a wrong command line; 128+N ended by signal N.\n"
         "\n"
         "The manual, with every error code: man kestro\n";
}

std::string CommandLineVersion() { return "kestro " KESTRO_VERSION "\n"; }

}  // namespace kestro
