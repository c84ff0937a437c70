#pragma once
// The two number forms: " 14 " on the screen, " 14" as text; "-3 " and "-3".
#include <cstdint>
#include <string>

#include "common/program.h"

namespace kestro {

std::string NumberOnScreen(std::int64_t value);
std::string NumberText(std::int64_t value);
// Writes the screen form at the cursor.
void WriteNumber(Program& program, std::int64_t value);

}  // namespace kestro
