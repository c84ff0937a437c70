/*
 * Runs a match with one read buffer shared by every file. Your file is read whole through the
 * report's visitor, then each other file is opened, read and ended in turn. Files are told apart
 * by host file id, so one file under two names is read once. A failure opening or reading another
 * file becomes that file's deviation, while a failure on yours is not caught here.
 */
#include "match/match_run.h"

#include <algorithm>
#include <optional>

#include "platform/host_files.h"
#include "platform/run_time_error.h"

namespace kestro {

void RunMatch(const TafelFile& yours, const std::vector<TafelFile>& theirs,
              const ReportSink& sink) {
  MatchReport report(sink);
  std::string buffer;
  {
    // Yours first and whole: a failure here ends the run with nothing written.
    InputFile file(yours.path);
    Deviations deviations;
    TafelReader reader(report.YourVisitor(), deviations);
    ReadTafelFile(file, reader, buffer);
    report.EndYours(yours.name, deviations);
  }

  // A file whose id cannot be had is never skipped.
  std::vector<HostFileId> read;
  if (std::optional<HostFileId> id = HostFileIdOf(yours.path)) read.push_back(*id);
  for (const TafelFile& other : theirs) {
    const std::optional<HostFileId> id = HostFileIdOf(other.path);
    if (id && std::find(read.begin(), read.end(), *id) != read.end()) continue;
    if (id) read.push_back(*id);
    // Opened apart from reading, so a file that won't open gets Unreadable without a BeginTheirs,
    // while a read failure still reaches EndTheirs, which closes its open Tafel.
    std::optional<InputFile> file;
    try {
      file.emplace(other.path);
    } catch (const RunTimeError&) {
      report.Unreadable(other.name);
      continue;
    }
    report.BeginTheirs(other.name);
    Deviations deviations;
    TafelReader reader(report.TheirVisitor(), deviations);
    try {
      ReadTafelFile(*file, reader, buffer);
    } catch (const RunTimeError&) {
      deviations.Add("cannot be read");
    }
    report.EndTheirs(deviations, reader.tafels(), reader.surnameLines());
  }
  report.Finish();
}

std::vector<TafelFile> TafelFilesOf(const std::vector<std::filesystem::path>& arguments) {
  std::vector<TafelFile> files;
  for (const std::filesystem::path& argument : arguments) {
    std::string name = argument.filename().string();
    // A path ending in a separator has an empty filename, so the folder's own name is used.
    if (name.empty()) name = argument.parent_path().filename().string();
    if (HostPathKindOf(argument) != HostPathKind::kFolder) {
      files.push_back({name, argument});
      continue;
    }
    try {
      for (std::string& file : HostFolderFiles(argument, ".TT")) {
        files.push_back({file, argument / file});
      }
    } catch (const RunTimeError&) {
      files.push_back({name, argument});
    }
  }
  return files;
}

}  // namespace kestro
