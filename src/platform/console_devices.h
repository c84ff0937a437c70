#pragma once
// The two console devices of the real program.
#include <memory>

#include "platform/console.h"

namespace kestro {

// Whether stdin and stdout are both terminals (the terminal console is used
// then; otherwise the script console).
bool StdioIsTerminal();

// The ncursesw console, or null when the terminal cannot be driven (an
// unknown TERM). The terminal is taken at once and given back by Finish, by
// the destructor, or before an abort, whichever comes first.
std::unique_ptr<ConsoleDevice> MakeTerminalConsole();

// The script console: keys from stdin as UTF-8 text (CR or LF is Enter, an LF
// right after a CR skipped; ESC, BS, DEL, NUL as keys), and the whole screen
// written to stdout as a frame at each wait for input and once at the end.
std::unique_ptr<ConsoleDevice> MakeScriptConsole();

}  // namespace kestro
