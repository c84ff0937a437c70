#pragma once
// Test fixture for the platform: the test console and a fresh temporary
// folder as drive C:. Type keys, read rows, write and read files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/test_console.h"

namespace kestro {

class DriveTest : public ::testing::Test {
 protected:
  DriveTest();
  ~DriveTest() override;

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

  std::filesystem::path driveC;
  TestConsoleDevice device;
  Console console{device};
  DosDisk disk;
};

}  // namespace kestro
