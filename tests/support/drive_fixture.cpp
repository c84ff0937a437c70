/*
 * Gives each test its own temporary folder as drive C:, removed with its contents afterwards. The
 * readers look at the console's current screen, and the file helpers resolve paths against the
 * folder.
 */
#include "support/drive_fixture.h"

#include <fstream>
#include <random>
#include <sstream>

namespace kestro {
namespace {

std::filesystem::path MakeTempFolder() {
  std::random_device random;
  auto path = std::filesystem::temp_directory_path() /
              ("kestro-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

// driveC is declared before disk, so it is made before the DosDisk is built on it.
DriveTest::DriveTest() : driveC(MakeTempFolder()), disk(driveC) {}

DriveTest::~DriveTest() {
  // Passing an error_code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(driveC, ignored);
}

std::string DriveTest::Row(int row) const { return ScreenRowText(console.screen(), row); }

std::string DriveTest::ScreenNow() const { return ScreenText(console.screen()); }

// Counts from 1, as Row does; the screen counts from 0.
const Cell& DriveTest::CellAt(int row, int column) const {
  return console.screen().Row(row - 1)[column - 1];
}

void DriveTest::WriteFile(const std::string& relativePath, std::string_view bytes) {
  auto path = driveC / relativePath;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string DriveTest::ReadFile(const std::string& relativePath) const {
  std::ifstream in(driveC / relativePath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool DriveTest::FileExists(const std::string& relativePath) const {
  return std::filesystem::exists(driveC / relativePath);
}

}  // namespace kestro
