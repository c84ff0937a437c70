#pragma once
// Test fixture speaking the domain: a Program on the test console with a
// fresh temporary folder as drive C:. Type keys, run a dialogue, read rows.
#include <functional>
#include <string>

#include "common/common.h"
#include "support/drive_fixture.h"

namespace kestro {

class KestroTest : public DriveTest {
 protected:
  KestroTest() : program(console, disk) {}

  // Runs `body` and catches the ways out; gives ProgramEnd's status, or -1
  // when `body` returned, or -2 when it ran out of keys.
  int RunDialogue(const std::function<void()>& body);

  // Sets what the main menu, the directory questions and the file selection
  // would: the option, both folders and the selected GEDCOM file.
  void Choose(int option, const std::string& gedcomDirectory, const std::string& outputDirectory,
              const std::string& fileName = "");

  Program program;
};

}  // namespace kestro
