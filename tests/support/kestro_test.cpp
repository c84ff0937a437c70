#include "support/kestro_test.h"

#include "shell/error_handler.h"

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

KestroTest::KestroTest()
    : driveC(MakeTempFolder()), disk(driveC), program(console, disk) {}

KestroTest::~KestroTest() {
  std::error_code ignored;
  std::filesystem::remove_all(driveC, ignored);
}

std::string KestroTest::Row(int row) const { return ScreenRowText(console.screen(), row); }

std::string KestroTest::ScreenNow() const { return ScreenText(console.screen()); }

const Cell& KestroTest::CellAt(int row, int column) const {
  return console.screen().Row(row - 1)[column - 1];
}

void KestroTest::WriteFile(const std::string& relativePath, std::string_view bytes) {
  auto path = driveC / relativePath;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string KestroTest::ReadFile(const std::string& relativePath) const {
  std::ifstream in(driveC / relativePath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool KestroTest::FileExists(const std::string& relativePath) const {
  return std::filesystem::exists(driveC / relativePath);
}

int KestroTest::RunDialogue(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const InputEnded&) {
    return -2;
  }
  return -1;
}

int KestroTest::RunHandled(const std::function<void()>& body) {
  program.errorHandling = ErrorHandling::kInForce;
  try {
    RunWithErrorHandling(program, body);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

void KestroTest::Choose(int option, const std::string& gedcomDirectory,
                        const std::string& outputDirectory, const std::string& fileName) {
  program.mainMenuChoice = option;
  program.gedcomDirectory = gedcomDirectory;
  program.outputDirectory = outputDirectory;
  program.selectedFileName = fileName;
  program.selectedGedcomFile = fileName.empty() ? "" : gedcomDirectory + fileName;
}

int KestroTest::RunWholeProgram() {
  return RunKestro({.console = console, .disk = disk});
}

}  // namespace kestro
