// Copies arbitrary GEDCOM files through option 3; the first byte picks the
// choice (names in capitals, initial capitals, state names). Never a crash,
// the input file is never changed, and the copy a buffer of plain lines at a
// time writes and shows what the copy a line at a time does.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz_support.h"
#include "gedcom/plain_scan.h"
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
  const auto read = [&](const char* name) {
    std::ifstream in(world.driveC / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  // Copied a buffer of plain lines at a time and a line at a time: the same
  // copy and the same screen.
  std::string copies[2], screens[2];
  for (int way = 0; way < 2; ++way) {
    const PlainScanWidthLimit limit(way == 0 ? 512 : 0);
    std::filesystem::remove(world.driveC / "MINPUT.GED");
    screens[way] = RunOnTestConsole(keys, [](Program& program) {
      program.mainMenuChoice = 3;
      program.gedcomDirectory = "C:";
      program.outputDirectory = "C:";
      program.selectedFileName = "INPUT.GED";
      program.selectedGedcomFile = "C:INPUT.GED";
      RunModification(program);
    });
    copies[way] = read("MINPUT.GED");
  }
  if (copies[0] != copies[1] || screens[0] != screens[1]) std::abort();
  if (read("INPUT.GED") != bytes) std::abort();
  return 0;
}
