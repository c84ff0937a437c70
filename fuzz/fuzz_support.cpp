/*
 * Gives each fuzz target a Program on the test console whose drive C: is a temporary folder named
 * after the process id, made on first use and removed at exit; RunOnTestConsole queues keys, runs
 * a body, catches the program's ways out and returns the final screen.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <fstream>

namespace kestro {

FuzzWorld::FuzzWorld()
    : driveC(std::filesystem::temp_directory_path() /
             ("kestro-fuzz-" + std::to_string(::getpid()))) {
  std::filesystem::create_directories(driveC);
}

FuzzWorld::~FuzzWorld() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(driveC, ignored);
}

void FuzzWorld::WriteFile(const std::string& name, std::string_view bytes) const {
  // trunc drops whatever a longer earlier input left in the file.
  std::ofstream out(driveC / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

FuzzWorld& TheFuzzWorld() {
  static FuzzWorld world;
  return world;
}

std::string RunOnTestConsole(std::string_view keys, const std::function<void(Program&)>& body) {
  TestConsoleDevice device;
  device.Type(keys);
  Console console(device);
  DosDisk disk(TheFuzzWorld().driveC);
  Program program(console, disk);
  program.errorHandling = ErrorHandling::kInForce;
  try {
    body(program);
  } catch (const ProgramEnd&) {
  } catch (const Restart&) {
  } catch (const InputEnded&) {
  } catch (const RunTimeError& error) {
    console.Write("error " + std::to_string(error.code));
  }
  // Runs after any caught way out, so every file is closed before the next input.
  CloseAllFiles(program);
  std::string screen;
  for (int row = 1; row <= kScreenRows; ++row) screen += ScreenRowText(console.screen(), row) + "\n";
  return screen;
}

}  // namespace kestro
