#include "common/ways_out.h"
#include "shell/error_handler.h"
#include "shell/main_menu.h"
#include "shell/shell.h"

namespace kestro {
namespace {

// Ends the program through the shutdown sequence after script input ran out
// or a signal arrived; a failure on the way is the platform's report.
[[noreturn]] void EndEarly(Program& program, int status) {
  program.exitStatus = status;
  program.errorHandling = ErrorHandling::kBusy;
  try {
    ShutdownSequence(program);
  } catch (const RunTimeError& error) {
    PlatformErrorReport(program, error.code);
  } catch (const InputEnded&) {
  } catch (const SignalReceived&) {
  }
  throw ProgramEnd{status};
}

// One life of the program, from the start-up to a way out.
[[noreturn]] void Run(Program& program) {
  try {
    try {
      StartUp(program);
    } catch (const RunTimeError& error) {
      HandleRunTimeError(program, error.code);
    }
  } catch (const RunTimeError& error) {
    // A failure while the first one was being handled.
    PlatformErrorReport(program, error.code);
  } catch (const InputEnded&) {
    EndEarly(program, 3);
  } catch (const SignalReceived& signal) {
    EndEarly(program, 128 + signal.signal);
  }
}

}  // namespace

int RunKestro(const Services& services) {
  for (;;) {
    Program program(services.console, services.disk);
    program.clock = services.clock;
    program.printer = services.printer;
    try {
      Run(program);
    } catch (const Restart&) {
      continue;
    } catch (const ProgramEnd& end) {
      services.console.Finish();
      return end.status;
    }
  }
}

}  // namespace kestro
