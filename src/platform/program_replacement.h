#pragma once
// Program replacement: another executable started in place of KESTRO.
#include <string_view>

#include "platform/dos_disk.h"

namespace kestro {

// Starts the program of that DOS name (found without regard to case, as any
// DOS name is) with execv in place of this process, with no arguments, in
// the folder of drive C:. The caller closes its files and gives the terminal back first: nothing is
// restored here. Returns only by failing: 53 when the file is missing, 75
// when it may not be run, 51 when it is no program, 71/76 as any DOS name.
[[noreturn]] void ReplaceProgram(const DosDisk& disk, std::string_view dosName);

}  // namespace kestro
