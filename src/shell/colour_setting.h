#pragma once
// Option 5: changing the screen colours and storing them in KESTRO.CFN.
#include "common/program.h"

namespace kestro {

// Asks for foreground, background and border until they differ, sets the
// console to them and writes them as record 3 of KESTRO.CFN. A value outside
// the console's ranges, and a blinking foreground (16 to 31: every later
// question would fail on it), is a typing slip and the screen again, with
// the file and the colours in force as they were. Fails with the file's
// errors.
void ColourSetting(Program& program);

}  // namespace kestro
