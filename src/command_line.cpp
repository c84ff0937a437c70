/*
 * Turns argv into a CommandLine. getopt_long scans the options: --help and --version return at
 * once, and --match records one Tafel path. The remaining words are then checked against the file
 * system. With --match, every remaining word must exist and is kept as a Tafel to compare.
 * Otherwise at most one word is allowed, and it becomes either the drive C: folder or, for an
 * existing regular file ending in .ged or .gdz, its parent folder plus the file name for the file
 * prompt. Every failure returns kUsageError with a message from UsageError.
 */
#include "command_line.h"

#include <getopt.h>

#include <optional>
#include <string_view>
#include <system_error>

namespace kestro {
namespace {

// --version and --match have no short form, so their values are no
// characters.
constexpr int kVersionOption = 256;
constexpr int kMatchOption = 257;
// The table ends with an all-null entry, as getopt_long requires. Each flag pointer is null, so
// getopt_long returns the fourth field as the option's value.
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {"match", required_argument, nullptr, kMatchOption},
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
  // Fewer than four characters cannot hold a dot and three letters, and the test also keeps substr
  // from starting before the string.
  if (name.size() < 4) return false;
  std::string_view end = name.substr(name.size() - 4);
  // OR-ing 0x20 folds ASCII capitals to lower case, so ".GeD" and ".GDZ" both pass while ".GEX"
  // fails.
  return end[0] == '.' && (end[1] | 0x20) == 'g' &&
         (((end[2] | 0x20) == 'e' && (end[3] | 0x20) == 'd') ||
          ((end[2] | 0x20) == 'd' && (end[3] | 0x20) == 'z'));
}

// The other fields keep their defaults: empty paths, an empty file name and no other Tafels.
CommandLine Act(CommandLine::Action action) {
  CommandLine line;
  line.action = action;
  return line;
}

CommandLine UsageError(const std::string& message) {
  CommandLine line = Act(CommandLine::Action::kUsageError);
  // The message gets no line break of its own, since the field holds the line without its end.
  line.error = "kestro: " + message + " (kestro --help shows the usage)";
  return line;
}

}  // namespace

CommandLine ReadCommandLine(int argc, char* argv[]) {
  // Our own one-line messages replace getopt's; a fresh scan each call.
  opterr = 0;
  // Setting 0 rather than 1 also makes GNU getopt reset its internal scanning state, not only the
  // index.
  optind = 0;
  // The path is held until the scan ends, so --match may stand before or after other options and a
  // second one is caught.
  std::optional<std::filesystem::path> yourTafel;
  for (;;) {
    // GNU getopt_long may permute argv, so after the loop every non-option word sits at optind and
    // beyond.
    int option = getopt_long(argc, argv, "h", kOptions, nullptr);
    if (option == -1) break;
    // The first of --help or --version wins and no later word is checked, so "kestro --version
    // --help" shows the version.
    if (option == 'h') return Act(CommandLine::Action::kHelp);
    if (option == kVersionOption) return Act(CommandLine::Action::kVersion);
    if (option == kMatchOption) {
      // A second --match is refused even when it repeats the same path.
      if (yourTafel) return UsageError("--match once only");
      yourTafel = optarg;
      continue;
    }
    // Every error comes back as '?' with the offending option's value in optopt; a --match with no
    // value leaves kMatchOption there.
    if (optopt == kMatchOption) return UsageError("--match needs your Tiny Tafel");
    // A long option that is unknown (optopt 0) or given a value it does not
    // take is the whole word just passed; a short one is its letter.
    const bool longOption = optopt == 0 || optopt == 'h' || optopt == kVersionOption;
    // For a long option, argv[optind - 1] is the word just consumed, such as "--colour" or
    // "--help=x". For a short one such as -x, the word may hold several bundled letters, so "-x"
    // is rebuilt from optopt.
    std::string given = longOption ? std::string(argv[optind - 1]) : std::string(2, '-');
    if (!longOption) given[1] = static_cast<char>(optopt);
    return UsageError("invalid option " + Quoted(given));
  }
  // With --match, any number of remaining words is allowed, none included, which leaves
  // otherTafels empty.
  if (yourTafel) {
    CommandLine line = Act(CommandLine::Action::kMatch);
    line.yourTafel = *yourTafel;
    for (int word = optind; word < argc; ++word) {
      std::error_code error;
      // The error_code overload does not throw; a path whose status cannot be read gets an unknown
      // status that exists() rejects, so it is reported as not existing.
      if (!std::filesystem::exists(std::filesystem::status(argv[word], error))) {
        return UsageError(Quoted(argv[word]) + " does not exist");
      }
      line.otherTafels.emplace_back(argv[word]);
    }
    return line;
  }
  // "kestro a b" names b in the message; only the first extra word is quoted.
  if (argc - optind > 1) {
    return UsageError("one folder or GEDCOM file only, not also " + Quoted(argv[optind + 1]));
  }
  CommandLine line;
  // No word at all gives a default kRun with an empty folder, meaning the current folder.
  if (optind == argc) return line;
  const std::filesystem::path given = argv[optind];
  // The name test comes before the existence test so that the message for a missing word can call
  // it a GEDCOM file or a folder.
  const bool gedName = EndsInGed(given.filename().string());
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(given, error);
  if (!std::filesystem::exists(status)) {
    return UsageError((gedName ? "GEDCOM file " : "folder ") + Quoted(given.string()) +
                      " does not exist");
  }
  // A directory is taken whatever its name, so a folder called X.GED becomes drive C:.
  if (std::filesystem::is_directory(status)) {
    line.folder = given;
    return line;
  }
  // An existing file whose name lacks .ged or .gdz, or such a name that is no regular file, is
  // refused.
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
         "  or:  kestro --match MINE.TT [FILE-OR-FOLDER]...\n"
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
         "      --match    compare your Tiny Tafel MINE.TT with the Tafels of the\n"
         "                 files named after it (of a folder, its .TT files; with\n"
         "                 none, of MINE.TT's folder): the match report goes to\n"
         "                 standard output (UTF-8), no screen is shown\n"
         "\n"
         "A match is two surname lines whose surnames share a Soundex code over years\n"
         "no more than 20 apart, listed when the surnames are the same or a place is\n"
         "shared, best scores first. Example, your Tafel against a folder of others:\n"
         "  kestro --match SMITH.TT ~/tafels > SMITH.MAT\n"
         "\n"
         "When standard input or standard output is not a terminal, KESTRO runs in\n"
         "script mode: keys are read from standard input as UTF-8 text, and each\n"
         "screen at which it waits is written to standard output, followed by a line\n"
         "holding a form feed.\n"
         "\n"
         "Exit status: 0 a normal end; 1 ended by a run-time error (its code is on\n"
         "the screen); 2 a failure reported on standard error (with --match: MINE.TT\n"
         "cannot be read); 3 script input ran out; 64 a wrong command line; 128+N\n"
         "ended by signal N.\n"
         "\n"
         "The manual, with every error code: man kestro\n";
}

// KESTRO_VERSION must expand to a string literal, since it is pasted between the two literals.
std::string CommandLineVersion() { return "kestro " KESTRO_VERSION "\n"; }

}  // namespace kestro
