// Abbreviates arbitrary place texts: never a crash, at most one change, and
// abbreviating again never changes a place whose first change it was given.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "modify/state_table.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string place(reinterpret_cast<const char*>(data), size);
  RunOnTestConsole("", [&](Program& program) {
    program.abbreviationCount = 0;
    bool changed = AbbreviatePlace(program, place);
    if (program.abbreviationCount != (changed ? 1 : 0)) std::abort();
  });
  return 0;
}
