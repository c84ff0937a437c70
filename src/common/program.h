#pragma once
// Program: the one record of program-wide state. Created fresh at start and
// at the restart entry; procedures take it by reference, so every test builds
// its own. Fields are named as KESTRO's documentation names the values.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/cleanup_list.h"
#include "platform/console.h"
#include "platform/disk_files.h"

namespace kestro {

class Clock;       // the date source (platform/clock.h)
class Printer;     // the print spooler (platform/printer.h)

// State of the run-time error handling.
enum class ErrorHandling { kInForce, kBusy, kOutOfForce };


struct Program {
  Program(Console& theConsole, DosDisk& theDisk) : console(theConsole), disk(theDisk) {}

  // Platform services.
  Console& console;
  DosDisk& disk;
  Clock* clock = nullptr;
  Printer* printer = nullptr;

  // Shell.
  ErrorHandling errorHandling = ErrorHandling::kOutOfForce;
  int exitStatus = 0;  // status of the process when the program ends
  int foreground = 14;
  int background = 0;
  int border = 1;
  int mainMenuChoice = 0;
  std::string gedcomDirectory;   // e.g. "C:\GED\"
  std::string outputDirectory;
  std::string selectedGedcomFile;  // gedcomDirectory + NAME.GED
  std::string selectedFileName;    // NAME.GED
  // The DOS name of the GEDCOM file named on the command line, put on the
  // file prompt as if typed; empty without one.
  std::string offeredFileName;
  // The line of a typing slip, waiting for its question to be asked again.
  std::string typingSlip;

  // Submitter header.
  bool SubmitterMention = false;
  bool YearAtEnd = false;
  std::string TinyTafelFile;
  // R at "NAME.TT exists": the Tiny Tafel replaces the file rather than
  // being appended to it.
  bool tinyTafelReplacesFile = false;
  // Header fields typed (in UTF-8) while the submitter is still being read
  // from the file: they become the Tiny Tafel's text, as typed text, once
  // the file's set has decided it (headerTextKept); from then on typed
  // fields are kept at once.
  std::vector<std::string*> typedHeaderFields;
  bool headerTextKept = false;
  std::string SubmitterName, SubmitterStreet, SubmitterCity, SubmitterState, SubmitterZip,
      SubmitterPhone, SubmitterComment;
  std::string CommService, BulletinBoard, CommSettings, DisketteFormat, FileFormat;

  // The Tiny Tafel's text is UTF-8 (the selected file is in a set other
  // than CP437 and ASCII), not CP437.
  bool tinyTafelInUtf8 = false;

  // Surname collection.
  std::int64_t SurnameTotal = 0;
  std::int64_t IndividualTotal = 0;
  bool Merged = false;
  std::string MergedFile;
  std::int64_t SurnameTotalBeforeMerge = 0;
  std::int64_t IndividualTotalBeforeMerge = 0;

  // State-name abbreviation.
  std::int64_t abbreviationCount = 0;

  // Open files; every way out closes them all (CloseAllFiles). The options
  // put the files they own on filesToClose.
  CleanupList filesToClose;
  // Work the options leave to the shutdown sequence, after every file is
  // closed (scratch files to remove).
  CleanupList atShutdown;
  std::unique_ptr<OutputFile> output;
  std::unique_ptr<RecordFile> configFile;
};

// Closes every open file of the program.
void CloseAllFiles(Program& program);

// The clock the program was given, or the local clock when it was given none.
const Clock& ProgramClock(const Program& program);

}  // namespace kestro
