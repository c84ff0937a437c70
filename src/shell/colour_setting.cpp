#include "shell/colour_setting.h"

namespace kestro {

void ColourSetting(Program&) {}

}  // namespace kestro
