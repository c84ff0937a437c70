#pragma once
// Option 5: changing the screen colours and storing them in KESTRO.CFN.
#include "common/program.h"

namespace kestro {

void ColourSetting(Program& program);

}  // namespace kestro
