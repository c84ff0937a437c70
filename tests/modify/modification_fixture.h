#pragma once
// Option 3 run on small GEDCOM files in a temporary drive C:, for the tests
// of its dialogue, its copy and its long lines.
#include <string>
#include <string_view>

#include "modify/modification.h"
#include "modify/modify.h"
#include "platform/disk_faults.h"
#include "platform/run_time_error.h"
#include "support/kestro_test.h"

namespace kestro {

inline constexpr const char* kFamily =
    "0 HEAD\r\n"
    "1 SOUR PAF\r\n"
    "0 @S1@ SUBM\r\n"
    "1 NAME Ann Jones\r\n"
    "0 @I1@ INDI\r\n"
    "1 NAME john henry /mcdonald/\r\n"
    "2 NAME john /smith/\r\n"
    "1 BIRT\r\n"
    "2 PLAC Philadelphia,Philadelphia,Pennsylvania,United States\r\n"
    "0 @I2@ INDI\r\n"
    "1 NAMEXmary /o'brien/\r\n"
    "1 NAME\r\n"
    "0 TRLR\r\n"
    "0 @I3@ INDI\r\n"
    "1 NAME after /the end/\r\n";

class ModificationTest : public KestroTest {
 protected:
  ModificationTest() { Choose(3, "C:\\GED\\", "C:\\"); }
  ~ModificationTest() override { ClearDiskFaults(); }

  // Puts a GEDCOM file into C:\GED\ and selects it.
  void Select(const std::string& name, std::string_view text) {
    WriteFile("GED/" + name, text);
    program.selectedFileName = name;
    program.selectedGedcomFile = program.gedcomDirectory + name;
  }

  // Types `keys` and runs option 3; gives the status as RunDialogue does.
  // Where an earlier run left the copy, Y to replace it follows the menu's
  // key.
  int Run(std::string_view keys) {
    const std::string copy = ModifiedFileName(program.outputDirectory, program.selectedFileName);
    if (!keys.empty() && disk.Exists(copy)) {
      Type(keys.substr(0, 1));
      Type("y");
      keys.remove_prefix(1);
    }
    Type(keys);
    return RunDialogue([&] { RunModification(program); });
  }

  // Runs option 3 expecting a run-time failure; gives its code after closing
  // every file, as the error handler does.
  int RunFailing(std::string_view keys) {
    Type(keys);
    int code = 0;
    try {
      RunModification(program);
    } catch (const RunTimeError& error) {
      code = error.code;
    }
    CloseAllFiles(program);
    return code;
  }

  bool ScreenHas(std::string_view text) const { return ScreenNow().find(text) != std::string::npos; }
};

}  // namespace kestro
