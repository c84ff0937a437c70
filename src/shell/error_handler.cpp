#include "shell/error_handler.h"

#include <cstdio>
#include <exception>
#include <new>

#include "common/number_forms.h"
#include "common/prompts.h"
#include "common/ways_out.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

// Ends the program through the shutdown sequence after script input ran out
// or a signal arrived; a failure on the way is the platform's report.
[[noreturn]] void EndEarly(Program& program, int status) {
  program.exitStatus = status;
  program.errorHandling = ErrorHandling::kBusy;
  // An addition to an existing Tiny Tafel cut off in the middle is taken back.
  if (program.output) program.output->Discard();
  try {
    ShutdownSequence(program);
  } catch (const RunTimeError& error) {
    PlatformErrorReport(program, error.code);
  } catch (const InputEnded&) {
  } catch (const SignalReceived&) {
  }
  throw ProgramEnd{status};
}

}  // namespace

void PlatformErrorReport(Program& program, int code) {
  program.console.Finish();
  std::fprintf(stderr, "kestro: run-time error %d (%s)\n", code, ErrorCodeText(code));
  std::fflush(stderr);
  throw ProgramEnd{2};
}

void HandleRunTimeError(Program& program, int code) {
  if (program.errorHandling != ErrorHandling::kInForce) PlatformErrorReport(program, code);
  // Busy from here to the end: a second failure is not handled again.
  program.errorHandling = ErrorHandling::kBusy;
  program.exitStatus = 1;
  if (program.output) program.output->Discard();
  Console& console = program.console;
  console.Clear();
  console.Write("RUN-TIME ERROR");
  console.LineBreak();
  console.Write("Error code is ");
  WriteNumber(program, code);
  console.LineBreak();
  console.Write("Please look this code up in the list of error codes in the KESTRO manual.");
  console.LineBreak();
  PausePrompt(program);
  ShutdownSequence(program);
}

void RunWithErrorHandling(Program& program, const std::function<void()>& work) {
  try {
    try {
      work();
    } catch (const RunTimeError& error) {
      HandleRunTimeError(program, error.code);
    } catch (const std::bad_alloc&) {
      HandleRunTimeError(program, kErrorOutOfMemory);
    } catch (const std::exception&) {
      HandleRunTimeError(program, kErrorOther);
    }
  } catch (const RunTimeError& error) {
    // A failure while the first one was being handled.
    PlatformErrorReport(program, error.code);
  } catch (const std::bad_alloc&) {
    PlatformErrorReport(program, kErrorOutOfMemory);
  } catch (const std::exception&) {
    PlatformErrorReport(program, kErrorOther);
  } catch (const InputEnded&) {
    EndEarly(program, 3);
  } catch (const SignalReceived& signal) {
    EndEarly(program, 128 + signal.signal);
  }
}

}  // namespace kestro
