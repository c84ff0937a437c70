// Runs option 4 on an arbitrary GEDCOM file from the submitter search through
// the surname collection, answering Enter at every question. Never a crash.
#include "fuzz_support.h"
#include "tafel/collection.h"
#include "tafel/header.h"
#include "tafel/name_store.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TheFuzzWorld().WriteFile("INPUT.GED", bytes);
  RunOnTestConsole(std::string(24, '\r'), [](Program& program) {
    program.mainMenuChoice = 4;
    program.gedcomDirectory = "C:";
    program.outputDirectory = "C:";
    program.selectedFileName = "INPUT.GED";
    program.selectedGedcomFile = "C:INPUT.GED";
    TinyTafelState tafel;
    if (std::optional<GedcomInput> input = SubmitterHeader(program, tafel)) {
      NameStore store(program.disk, program.outputDirectory, program.console, tafel.encoding);
      StartCollection(program, tafel, store, *input);
    }
  });
  return 0;
}
