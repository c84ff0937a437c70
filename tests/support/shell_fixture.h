#pragma once
// Test fixture for the shell: the Program of KestroTest run under the
// program's failure handling, or from the banner as main runs it.
#include <functional>

#include "shell/shell.h"
#include "support/kestro_test.h"

namespace kestro {

class ShellTest : public KestroTest {
 protected:
  // Runs `body` inside the program's failure handling (as the start-up puts
  // it in force) and gives ProgramEnd's status, or -1 when `body` returned.
  int RunHandled(const std::function<void()>& body);

  // Runs the whole program from the banner, as main does.
  int RunWholeProgram();
};

}  // namespace kestro
