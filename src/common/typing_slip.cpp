/*
 * Records and shows typing slips, and builds the slip line for a typed folder or file name by
 * asking the disk. A slip set by TypingSlip waits in program.typingSlip until ShowTypingSlip
 * writes and clears it. The folder checks turn a run-time error from the disk into a line, and an
 * empty result means the answer can serve.
 */
#include "common/typing_slip.h"

#include "common/directory_listing.h"

#include "platform/run_time_error.h"

namespace kestro {
namespace {

// The line for a folder the disk refused with `code`.
std::string FolderLine(std::string_view folder, int code) {
  std::string line(folder);
  // Any refusal other than path-not-found is reported as unreadable.
  if (code == kErrorPathNotFound) return line + " does not exist";
  return line + " cannot be read";
}

}  // namespace

void TypingSlip(Program& program, std::string line) {
  program.console.Beep();
  program.typingSlip = std::move(line);
}

void ShowTypingSlip(Program& program) {
  if (program.typingSlip.empty()) return;
  Console& console = program.console;
  if (console.Column() != 1) console.LineBreak();
  console.WriteLine(program.typingSlip);
  program.typingSlip.clear();
}

std::string GedcomFolderSlip(const Program& program, std::string_view folder) {
  try {
    ListGedcomFiles(program.disk, folder);
  } catch (const RunTimeError& error) {
    // A file-not-found from the listing gets its own line; other codes go to FolderLine.
    if (error.code == kErrorFileNotFound) return "No GEDCOM file in " + std::string(folder);
    return FolderLine(folder, error.code);
  }
  return {};
}

std::string NotAFileSlip(const Program& program, std::string_view dosName, std::string_view shown) {
  const char* what = nullptr;
  switch (program.disk.KindOf(dosName)) {
    case DosEntryKind::kNothing:
    // Nothing by that name, or a plain file, gives no slip here.
    case DosEntryKind::kFile: return {};
    case DosEntryKind::kFolder: what = " is a folder, not a file"; break;
    case DosEntryKind::kFifo: what = " is a FIFO, not a file"; break;
    case DosEntryKind::kDevice: what = " is a device, not a file"; break;
    case DosEntryKind::kSocket: what = " is a socket, not a file"; break;
    case DosEntryKind::kLinkLoop: what = " is a loop of symbolic links"; break;
  }
  return std::string(shown) + what;
}

std::string OutputFolderSlip(const Program& program, std::string_view folder) {
  try {
    program.disk.Find(folder);
  } catch (const RunTimeError& error) {
    return FolderLine(folder, error.code);
  }
  return {};
}

}  // namespace kestro
