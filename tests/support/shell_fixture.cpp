/*
 * Runs code under failure handling put in force first, or runs the whole program on the fixture's
 * console and disk.
 */
#include "support/shell_fixture.h"

#include "shell/error_handler.h"

namespace kestro {

int ShellTest::RunHandled(const std::function<void()>& body) {
  program.errorHandling = ErrorHandling::kInForce;
  try {
    RunWithErrorHandling(program, body);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

int ShellTest::RunWholeProgram() { return RunKestro({.console = console, .disk = disk}); }

}  // namespace kestro
