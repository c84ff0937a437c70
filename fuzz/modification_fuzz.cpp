// Copies arbitrary GEDCOM files through option 3; the first byte picks the
// choice (names in capitals, initial capitals, state names). Never a crash,
// and the input file is never changed.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fuzz_support.h"
#include "modify/modify.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char choice = static_cast<char>('1' + data[0] % 3);
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  FuzzWorld& world = TheFuzzWorld();
  world.WriteFile("INPUT.GED", bytes);
  // The choice, then "NONE" for the capitalisations and Enter for the rest.
  std::string keys(1, choice);
  keys += "NONE\r\r\r\r";
  RunOnTestConsole(keys, [](Program& program) {
    program.mainMenuChoice = 3;
    program.gedcomDirectory = "C:";
    program.outputDirectory = "C:";
    program.selectedFileName = "INPUT.GED";
    program.selectedGedcomFile = "C:INPUT.GED";
    RunModification(program);
  });
  std::ifstream in(world.driveC / "INPUT.GED", std::ios::binary);
  std::ostringstream after;
  after << in.rdbuf();
  if (after.str() != bytes) std::abort();
  return 0;
}
