#pragma once
// A whole match run over files named by host paths: your Tafel against the
// Tafels of the other files, the report written as the files are read. The
// menu and the command line both run it.
#include <filesystem>
#include <string>
#include <vector>

#include "match/match_report.h"

namespace kestro {

// A file to read: the name the report gives it (without its folder) and
// where it is.
struct TafelFile {
  std::string name;
  std::filesystem::path path;
};

// Reads your file whole, then the others in order, writing the report to
// `sink`. Your file, and a file already read, are passed over (by what they
// are, however named); a file that cannot be read is the deviation "cannot
// be read". Fails with the error code of your file when it cannot be read,
// before anything is written.
void RunMatch(const TafelFile& yours, const std::vector<TafelFile>& theirs,
              const ReportSink& sink);

// The files that command-line arguments name: a file as it stands, and of a
// folder its files whose names end in ".TT" (any case), in byte order of
// the names, sub-folders not entered. A folder that cannot be listed stands
// as itself, so that it shows as a file that cannot be read.
std::vector<TafelFile> TafelFilesOf(const std::vector<std::filesystem::path>& arguments);

}  // namespace kestro
