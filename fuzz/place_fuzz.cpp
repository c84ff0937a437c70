// Abbreviates arbitrary place texts: never a crash, at most one change, and
// the same result and screen as trying every row test in table order.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "gedcom/state_table.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string original(reinterpret_cast<const char*>(data), size);
  std::string fast = original;
  std::string slow = original;
  std::string fastScreen;
  std::string slowScreen;
  RunOnTestConsole("", [&](Program& program) {
    bool changed = AbbreviatePlace(program, fast);
    if (program.abbreviationCount != (changed ? 1 : 0)) std::abort();
    fastScreen = ScreenText(program.console.screen());
  });
  RunOnTestConsole("", [&](Program& program) {
    for (std::size_t row = 0; row < kStateTableSize; ++row) {
      if (StateRowTest(program, slow, row)) break;
    }
    slowScreen = ScreenText(program.console.screen());
  });
  if (fast != slow || fastScreen != slowScreen) std::abort();
  return 0;
}
