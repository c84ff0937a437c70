#include "common/ways_out.h"
#include "shell/error_handler.h"
#include "shell/main_menu.h"
#include "shell/shell.h"

namespace kestro {

int RunKestro(const Services& services) {
  for (;;) {
    // A fresh Program at every start and restart: every value takes its
    // initial value, and the files of the last life were closed with it.
    Program program(services.console, services.disk);
    program.clock = services.clock;
    program.printer = services.printer;
    program.offeredFileName = services.offeredFileName;
    try {
      RunWithErrorHandling(program, [&] { StartUp(program); });
    } catch (const Restart&) {
      continue;
    } catch (const ProgramEnd& end) {
      services.console.Finish();
      return end.status;
    }
  }
}

}  // namespace kestro
