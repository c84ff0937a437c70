// KESTRO: Tiny Tafel files and GEDCOM modifications for genealogists.
// Picks the console (a terminal, or a script on stdin/stdout), runs the
// program and hands its exit status to the system.
#include <clocale>
#include <filesystem>
#include <memory>

#include "platform/console_devices.h"
#include "shell/shell.h"

int main() {
  std::setlocale(LC_ALL, "");
  kestro::InstallSignalHandlers();
  std::unique_ptr<kestro::ConsoleDevice> device =
      kestro::StdioIsTerminal() ? kestro::MakeTerminalConsole() : kestro::MakeScriptConsole();
  kestro::Console console(*device);
  kestro::DosDisk disk(std::filesystem::current_path());
  return kestro::RunKestro({.console = console, .disk = disk});
}
