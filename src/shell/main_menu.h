#pragma once
// Start-up with its banner, and the main menu with its dispatch.
#include "common/program.h"

namespace kestro {

// Steps 2 to 10 of the start-up: puts the error handling in force, shows the
// banner and the pause prompt, then runs the main menu. Never returns.
[[noreturn]] void StartUp(Program& program);

// Draws the menu, reads one key and dispatches it, again and again; leaves
// only through the ways out.
[[noreturn]] void MainMenu(Program& program);

}  // namespace kestro
