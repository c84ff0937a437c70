#pragma once
// Option 5: changing the screen colours and storing them in KESTRO.CFN.
#include "common/program.h"

namespace kestro {

// Asks for foreground, background and border until they differ and the
// foreground does not blink (16 to 31 are refused with a beep: every later
// question would fail on them), sets the console to them and writes them as
// record 3 of KESTRO.CFN. Fails with 5 for a value outside the console's
// ranges (the file and the colours in force stay as they were), 6 for one
// outside the 16-bit range, and the file's errors.
void ColourSetting(Program& program);

}  // namespace kestro
