#pragma once
// A small world for fuzz targets: a Program on the test console with a
// private temporary folder as drive C:, made once per process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/test_console.h"
#include "shell/shell.h"

namespace kestro {

struct FuzzWorld {
  FuzzWorld();
  ~FuzzWorld();
  std::filesystem::path driveC;
  // Writes bytes to a file of drive C: (name relative to it).
  void WriteFile(const std::string& name, std::string_view bytes) const;
};

// The process's world.
FuzzWorld& TheFuzzWorld();

// Runs `body` on a fresh Program with `keys` queued (the keys run out into
// the program's end), catching the program's ways out and its run-time
// errors (whose code it writes to the screen), and closing every file, as
// the shell would. Gives the final screen's rows.
std::string RunOnTestConsole(std::string_view keys, const std::function<void(Program&)>& body);

}  // namespace kestro
