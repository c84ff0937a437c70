// Feeds arbitrary bytes to the GEDCOM archive reader as NAME.GDZ: opening
// it and reading its gedcom.ged to the end either works or fails with a
// run-time error (a refused archive, a failure of the disk), and nothing
// else: no crash, no other exception, no read beyond the buffer given.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/gedzip.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FuzzWorld& world = TheFuzzWorld();
  world.WriteFile("INPUT.GDZ", bytes);
  DosDisk disk(world.driveC);
  try {
    GedzipInput input(disk, "INPUT.GDZ");
    char buffer[4096];
    std::size_t total = 0;
    for (std::size_t got; (got = input.Read(buffer, sizeof buffer)) > 0;) {
      if (got > sizeof buffer) std::abort();
      total += got;
      // The fuzzer's inputs are small; a bomb is read on at flat memory,
      // but only so far, to keep each run short.
      if (total > (64u << 20)) break;
    }
  } catch (const RunTimeError& error) {
    if (error.code == 0) std::abort();
  }
  return 0;
}
