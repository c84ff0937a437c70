#pragma once
// Test fixture speaking the domain: a Program on the test console with a
// fresh temporary folder as drive C:. Type keys, run a dialogue, read rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/test_console.h"
#include "shell/shell.h"

namespace kestro {

class KestroTest : public ::testing::Test {
 protected:
  KestroTest();
  ~KestroTest() override;

  // Queues keys ("\r" is Enter, "\x1b" Esc).
  void Type(std::string_view keys) { device.Type(keys); }

  // A row of the screen (counted from 1), trailing blanks removed.
  std::string Row(int row) const;
  // The whole screen, rows joined by "\n".
  std::string ScreenNow() const;
  const Cell& CellAt(int row, int column) const;

  // Writes a file into drive C: (path relative to it, '/' separated).
  void WriteFile(const std::string& relativePath, std::string_view bytes);
  std::string ReadFile(const std::string& relativePath) const;
  bool FileExists(const std::string& relativePath) const;

  // Runs `body` and catches the ways out; gives ProgramEnd's status, or -1
  // when `body` returned, or -2 when it ran out of keys.
  int RunDialogue(const std::function<void()>& body);

  // Runs `body` inside the program's failure handling (as the start-up puts
  // it in force) and gives ProgramEnd's status, or -1 when `body` returned.
  int RunHandled(const std::function<void()>& body);

  // Sets what the main menu, the directory questions and the file selection
  // would: the option, both folders and the selected GEDCOM file.
  void Choose(int option, const std::string& gedcomDirectory, const std::string& outputDirectory,
              const std::string& fileName = "");

  // Runs the whole program from the banner, as main does.
  int RunWholeProgram();

  std::filesystem::path driveC;
  TestConsoleDevice device;
  Console console{device};
  DosDisk disk;
  Program program;
};

}  // namespace kestro
