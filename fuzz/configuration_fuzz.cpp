// Reads arbitrary KESTRO.CFN contents: a decodable file is confirmed, any
// other leads to the directory questions; never a crash.
#include "fuzz_support.h"
#include "shell/configuration.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TheFuzzWorld().WriteFile("KESTRO.CFN", bytes);
  // "Q" answers the confirmation and the directory question alike.
  RunOnTestConsole("Q\r", [](Program& program) {
    program.mainMenuChoice = 4;
    ConfigureAndSelect(program);
  });
  return 0;
}
