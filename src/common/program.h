#pragma once
// Program: the one record of what the shell and every option share: the
// platform's services, the colours, the folders and the selected file, the
// main-menu choice, the error handling and the cleanup lists. Created fresh
// at start and at the restart entry; procedures take it by reference, so
// every test builds its own. What one option alone keeps lives in that
// option's own record (option 4's in its run, tafel/tafel_state.h).
#include <memory>
#include <string>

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
