// Feeds arbitrary bytes to the GEDCOM line reader: every line it gives must
// hold no line ending, every ending only CR and LF, and the lines with their
// endings must give the file back byte for byte.
#include <cstdlib>
#include <string>

#include "gedcom/gedcom_reader.h"
#include "fuzz_support.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FuzzWorld& world = TheFuzzWorld();
  world.WriteFile("INPUT.GED", bytes);
  DosDisk disk(world.driveC);
  InputFile file(disk, "INPUT.GED");
  GedcomReader reader(file);
  std::string again;
  while (!reader.AtEnd()) {
    std::string_view line = reader.NextLine();
    if (line.find_first_of("\r\n") != std::string_view::npos) std::abort();
    std::string_view ending = reader.LastEnding();
    if (ending.find_first_not_of("\r\n") != std::string_view::npos) std::abort();
    again.append(line);
    again.append(ending);
  }
  if (again != bytes) std::abort();
  try {
    reader.NextLine();
    std::abort();  // reading past the end must fail
  } catch (const RunTimeError& error) {
    if (error.code != kErrorInputPastEnd) std::abort();
  }
  return 0;
}
