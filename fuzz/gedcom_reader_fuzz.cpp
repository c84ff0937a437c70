// Feeds arbitrary bytes to the GEDCOM line reader: every line it gives must be
// at most 255 bytes and hold no line ending, and together they must account
// for every byte of the file that is not part of an ending.
#include <cstdlib>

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
  std::size_t textBytes = 0;
  while (!reader.AtEnd()) {
    std::string_view line = reader.NextLine();
    if (line.size() > GedcomReader::kMaxLine) std::abort();
    if (line.find_first_of("\r\n") != std::string_view::npos) std::abort();
    textBytes += line.size();
  }
  std::size_t endings = 0;
  for (char c : bytes) endings += (c == '\r' || c == '\n');
  if (textBytes + endings != size) std::abort();
  try {
    reader.NextLine();
    std::abort();  // reading past the end must fail
  } catch (const RunTimeError& error) {
    if (error.code != kErrorInputPastEnd) std::abort();
  }
  return 0;
}
