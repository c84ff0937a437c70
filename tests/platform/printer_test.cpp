// The printer as a print-spooler job.
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "platform/run_time_error.h"

namespace kestro {
namespace {

// A spooler that writes its job to a file stands in for lp.
class PrinterTest : public ::testing::Test {
 protected:
  std::string Job() const {
    std::ifstream in(job);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  ~PrinterTest() override { std::filesystem::remove(job); }

  // The process id in the name keeps test processes running at the same time from sharing one job
  // file.
  std::filesystem::path job = std::filesystem::temp_directory_path() /
                              ("kestro-printer-" + std::to_string(::getpid()) + ".txt");
};

// Runs the action and returns the code of the RunTimeError it throws, or 0 when it returns
// normally; any other exception passes through.
int ErrorCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunTimeError& error) {
    return error.code;
  }
  return 0;
}

TEST_F(PrinterTest, TheLinesOfARunMakeOneJobSubmittedAtClose) {
  // sh copies everything Printer sends into the job file, so the file holds exactly the submitted
  // job.
  Printer printer({"sh", "-c", "cat > '" + job.string() + "'"});
  printer.PrintLine("N John Smith");
  printer.PrintLine("S530 1820*1900.M\x81LLER");  // CP437 u-umlaut
  printer.Close();
  // Byte 0x81 must arrive as the UTF-8 of ü, so each line is converted from CP437 and ends in a
  // single newline.
  EXPECT_EQ(Job(), "N John Smith\nS530 1820*1900.M\xC3\xBCLLER\n");
  printer.Close();  // nothing open: no failure
}

TEST_F(PrinterTest, ASpoolerThatCannotStartIsError57AtTheFirstLine) {
  Printer printer({"kestro-no-such-spooler"});
  EXPECT_EQ(ErrorCodeOf([&] { printer.PrintLine("N"); }), kErrorDeviceIo);
}

TEST_F(PrinterTest, ASpoolerThatFailsIsError57AtClose) {
  // This spooler reads all its input before exiting with 1, so PrintLine succeeds and the failure
  // must surface at Close.
  Printer printer({"sh", "-c", "cat > /dev/null; exit 1"});
  printer.PrintLine("N");
  EXPECT_EQ(ErrorCodeOf([&] { printer.Close(); }), kErrorDeviceIo);
}

}  // namespace
}  // namespace kestro
