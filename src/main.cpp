// KESTRO: Tiny Tafel files and GEDCOM modifications for genealogists.
// Picks the console (a terminal, or a script on stdin/stdout), runs the
// program and hands its exit status to the system.
#include <clocale>
#include <filesystem>
#include <memory>

#include "platform/clock.h"
#include "platform/console_devices.h"
#include "platform/printer.h"
#include "shell/shell.h"

int main() {
  // Only the character type: numbers are read and written the same everywhere.
  std::setlocale(LC_CTYPE, "");
  kestro::InstallSignalHandlers();
  // Signal handlers come first, so the terminal library leaves them alone.
  std::unique_ptr<kestro::ConsoleDevice> device;
  if (kestro::StdioIsTerminal()) device = kestro::MakeTerminalConsole();
  if (!device) device = kestro::MakeScriptConsole();
  kestro::Console console(*device);
  kestro::DosDisk disk(std::filesystem::current_path());
  kestro::Clock clock;
  kestro::Printer printer;
  return kestro::RunKestro(
      {.console = console, .disk = disk, .clock = &clock, .printer = &printer});
}
