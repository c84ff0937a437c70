#include "platform/console_devices.h"

namespace kestro {

// Placeholder until the ncursesw console lands: the script console.
std::unique_ptr<ConsoleDevice> MakeTerminalConsole() { return MakeScriptConsole(); }

}  // namespace kestro
