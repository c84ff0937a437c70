// A text file whose writing fails or stops part-way: the earlier file of
// that name stays byte for byte, and nothing else stays beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "platform/disk_faults.h"
#include "platform/disk_files.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEarlier = "N Old\r\nW 1 Jan 1990\r\n \r\n";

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
  void Put(const std::string& name, std::string_view bytes) {
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(root / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root)) names.insert(entry.path().filename());
    return names;
  }
  fs::path root;
  DosDisk disk;
};

// How a write of 1.5 MiB of lines ends (a buffer goes out at 1 MiB, the rest
// at Close).
enum class End { kFullAtFirstBuffer, kFullAtClose, kDiscard, kWithoutClose };

TEST_F(OutputFaultTest, UnfinishedOutputLeavesTheEarlierFileAsItWas) {
  const std::string line(1022, 'x');
  for (bool earlier : {true, false}) {
    for (auto mode : {OutputFile::Mode::kAppend, OutputFile::Mode::kReplace}) {
      for (End end : {End::kFullAtFirstBuffer, End::kFullAtClose, End::kDiscard,
                      End::kWithoutClose}) {
        const std::string what = std::string(earlier ? "earlier file, " : "no earlier file, ") +
                                 (mode == OutputFile::Mode::kAppend ? "append, " : "replace, ") +
                                 "end " + std::to_string(static_cast<int>(end));
        if (earlier) Put("SMITH.TT", kEarlier);
        if (end == End::kFullAtFirstBuffer) InjectDiskFault(DiskOperation::kWrite, 1, ENOSPC);
        if (end == End::kFullAtClose) InjectDiskFault(DiskOperation::kWrite, 2, ENOSPC);
        int code = 0;
        try {
          OutputFile out(disk, "SMITH.TT", mode);
          for (int i = 0; i < 1536; ++i) out.WriteLine(line);
          if (end == End::kDiscard) out.Discard();
          if (end != End::kWithoutClose) out.Close();
        } catch (const RunTimeError& error) {
          code = error.code;
        }
        ClearDiskFaults();
        const bool full = end == End::kFullAtFirstBuffer || end == End::kFullAtClose;
        EXPECT_EQ(code, full ? kErrorDiskFull : 0) << what;
        if (earlier) {
          EXPECT_EQ(Read("SMITH.TT"), kEarlier) << what;
          EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TT"}) << what;
        } else {
          EXPECT_EQ(Names(), std::set<std::string>{}) << what;
        }
        fs::remove(root / "SMITH.TT");
      }
    }
  }
}

// The finished file takes the earlier one's place and its permissions; an
// append follows the earlier contents, also when they fill several buffers.
TEST_F(OutputFaultTest, ClosedOutputTakesTheEarlierFilesPlace) {
  std::string large;
  while (large.size() < 3 * 1024 * 1024) large += "A123 1800 1900 SMITH\r\n";
  for (const std::string& earlier : {std::string(kEarlier), large}) {
    Put("SMITH.TT", earlier);
    fs::permissions(root / "SMITH.TT", fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read);
    OutputFile out(disk, "SMITH.TT", OutputFile::Mode::kAppend);
    out.WriteLine("N New");
    out.Close();
    EXPECT_TRUE(Read("SMITH.TT") == earlier + "N New\r\n") << earlier.size();
    EXPECT_EQ(fs::status(root / "SMITH.TT").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    OutputFile again(disk, "SMITH.TT", OutputFile::Mode::kReplace);
    again.WriteLine("N Only");
    again.Close();
    EXPECT_EQ(Read("SMITH.TT"), "N Only\r\n");
    EXPECT_EQ(Names(), std::set<std::string>{"SMITH.TT"});
  }
}

// A record file (KESTRO.CFN) changes whole at Commit: the records not
// written, and bytes beyond the last record, stay as they were.
TEST_F(OutputFaultTest, RecordFileChangesOnlyAtCommit) {
  Put("KESTRO.CFN", "aaaabbbbccccdd");
  {
    RecordFile file(disk, "KESTRO.CFN", 4);
    file.Write(2, "BBBB");
    EXPECT_EQ(file.Read(2), "BBBB");
    EXPECT_EQ(Read("KESTRO.CFN"), "aaaabbbbccccdd");  // nothing before Commit
  }
  EXPECT_EQ(Read("KESTRO.CFN"), "aaaabbbbccccdd");  // nor without it
  RecordFile file(disk, "KESTRO.CFN", 4);
  file.Write(2, "BBBB");
  InjectDiskFault(DiskOperation::kWrite, 2, ENOSPC);
  EXPECT_THROW(file.Commit(), RunTimeError);
  EXPECT_EQ(Read("KESTRO.CFN"), "aaaabbbbccccdd");
  file.Commit();
  EXPECT_EQ(Read("KESTRO.CFN"), "aaaaBBBBccccdd");
  EXPECT_EQ(file.Read(2), "BBBB");
  EXPECT_EQ(Names(), std::set<std::string>{"KESTRO.CFN"});
}

}  // namespace
}  // namespace kestro
