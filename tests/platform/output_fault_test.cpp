// A text file whose writing fails part-way: nothing half-written stays.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/disk_faults.h"
#include "platform/disk_files.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

class OutputFaultTest : public ::testing::Test {
 protected:
  OutputFaultTest() : root(MakeFolder()), disk(root) {}
  ~OutputFaultTest() override {
    ClearDiskFaults();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  static fs::path MakeFolder() {
    std::random_device random;
    auto path = fs::temp_directory_path() /
                ("kestro-output-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(path);
    return path;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(root / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Writes 1.5 MiB of lines (a buffer goes out at 1 MiB, the rest at Close,
  // where the disk is full) and gives the failure's code.
  int WriteUntilFull(OutputFile::Mode mode) {
    InjectDiskFault(DiskOperation::kWrite, 2, ENOSPC);
    OutputFile out(disk, "SMITH.TT", mode);
    std::string line(1022, 'x');
    for (int i = 0; i < 1536; ++i) out.WriteLine(line);
    try {
      out.Close();
    } catch (const RunTimeError& error) {
      return error.code;
    }
    return 0;
  }
  fs::path root;
  DosDisk disk;
};

// Guards against a half-written Tiny Tafel staying appended to the one
// before it after error 61.
TEST_F(OutputFaultTest, FailedAppendLeavesTheFileAsItWas) {
  std::ofstream(root / "SMITH.TT", std::ios::binary) << "N Old\r\nW 1 Jan 1990\r\n \r\n";
  EXPECT_EQ(WriteUntilFull(OutputFile::Mode::kAppend), kErrorDiskFull);
  EXPECT_EQ(Read("SMITH.TT"), "N Old\r\nW 1 Jan 1990\r\n \r\n");
}

TEST_F(OutputFaultTest, FailedReplaceLeavesNoHalfFile) {
  EXPECT_EQ(WriteUntilFull(OutputFile::Mode::kReplace), kErrorDiskFull);
  EXPECT_EQ(fs::file_size(root / "SMITH.TT"), 0u);
}

}  // namespace
}  // namespace kestro
