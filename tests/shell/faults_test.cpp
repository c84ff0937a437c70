// Disk faults met by a whole run of KESTRO (option 4 or 3 from the banner):
// each ends on the error screen with its code and exit status 1, and the
// GEDCOM file read and an existing configuration file are left as they were.
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/disk_faults.h"
#include "platform/clock.h"
#include "support/shell_fixture.h"

namespace kestro {
namespace {

std::string DemoGedcom() {
  const char* source = std::getenv("KESTRO_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/demo/DEMO.GED", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Answers each wait for input from the screen it shows, as a user taking
// every default would: option `option`, C: for both folders, DEMO, choice 1
// at the option-3 menu, C at the control menu, Enter elsewhere. At the
// first screen holding `hookText` it runs `hook` (to plant a disk fault
// right before the write under test).
class AnsweringDevice : public TestConsoleDevice {
 public:
  AnsweringDevice(char option, std::string hookText, std::function<void()> hook)
      : option_(option), hookText_(std::move(hookText)), hook_(std::move(hook)) {}

  int ReadKey(const Screen& screen, bool startsWait) override {
    if (startsWait) {
      std::string text = ScreenText(screen);
      frames.push_back(text);
      if (hook_ && text.find(hookText_) != std::string::npos) {
        hook_();
        hook_ = nullptr;
      }
      if (keys_.empty()) Answer(screen);
    }
    if (keys_.empty() || frames.size() > 200) throw InputEnded{};
    int key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  void Answer(const Screen& screen) {
    // The last row written and the three above it.
    std::vector<std::string> rows;
    for (int row = 1; row <= kScreenRows; ++row) {
      if (std::string text = ScreenRowText(screen, row); !text.empty()) rows.push_back(text);
    }
    std::string last = rows.empty() ? "" : rows.back();
    std::string before;
    for (std::size_t i = rows.size() > 4 ? rows.size() - 4 : 0; i + 1 < rows.size(); ++i) {
      before += rows[i] + "\n";
    }
    auto has = [&last](std::string_view text) { return last.find(text) != std::string::npos; };
    std::string keys = "\r";
    if (has("SELECT 1 2 3 4 5 6 or 0")) {
      keys = std::string(1, option_);
    } else if (last.starts_with("?") && before.find("DRIVE/PATH") != std::string::npos) {
      keys = "C:\r";
    } else if (has("FILE TO CONVERT:")) {
      keys = "DEMO\r";
    } else if (has("SELECT 1 2 3 or 0")) {
      keys = "1";
    } else if (has("or C:")) {
      keys = "C";
    }
    for (char key : keys) keys_.push_back(static_cast<unsigned char>(key));
  }

  char option_;
  std::string hookText_;
  std::function<void()> hook_;
  std::deque<int> keys_;
};

struct FaultCase {
  const char* what;
  char option;
  bool withConfiguration;  // a KESTRO.CFN naming C: for both folders exists
  const char* hookText;     // the fault is planted at the first screen with it
  DiskOperation operation;
  int nth;
  int error;
  int code;  // the error code shown
};

class FaultRunTest : public ShellTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  ~FaultRunTest() override { ClearDiskFaults(); }
};

TEST_P(FaultRunTest, EndsOnTheErrorScreenWithInputsUntouched) {
  const FaultCase& fault = GetParam();
  const std::string gedcom = DemoGedcom();
  ASSERT_FALSE(gedcom.empty());
  WriteFile("DEMO.GED", gedcom);
  std::string configuration;
  if (fault.withConfiguration) {
    configuration = std::string("C:") + std::string(70, ' ') + "C:" + std::string(70, ' ') +
                    "14,0,1" + std::string(66, ' ');
    WriteFile("KESTRO.CFN", configuration);
  }

  AnsweringDevice answering(fault.option, fault.hookText,
                            [&] { InjectDiskFault(fault.operation, fault.nth, fault.error); });
  Console answeringConsole(answering);
  FixedClock clock("07-05-1990");
  int status = RunKestro({.console = answeringConsole, .disk = disk, .clock = &clock});

  ASSERT_FALSE(answering.frames.empty());
  const std::string last = ScreenText(answeringConsole.screen());
  EXPECT_EQ(status, 1) << last;
  std::string shown = "Error code is  " + std::to_string(fault.code);
  bool reported = false;
  for (const std::string& frame : answering.frames) {
    if (frame.find("RUN-TIME ERROR") != std::string::npos &&
        frame.find(shown) != std::string::npos) {
      reported = true;
    }
  }
  EXPECT_TRUE(reported) << last;
  EXPECT_NE(last.find("Thank you for using KESTRO"), std::string::npos) << last;
  EXPECT_EQ(ReadFile("DEMO.GED"), gedcom);
  if (fault.withConfiguration) {
    EXPECT_EQ(ReadFile("KESTRO.CFN"), configuration);
  }
  EXPECT_FALSE(FileExists("TEMP.DBI"));
  EXPECT_FALSE(FileExists("TEMP.DBD"));
}

// The Tiny Tafel and the option-3 copy go out in one write at their close;
// the last question before it is where the fault is planted.
constexpr const char* kLastTafelQuestion = "for which an Interest level is indicated";

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultRunTest,
    ::testing::Values(
        FaultCase{"TinyTafelDiskFull", '4', true, kLastTafelQuestion, DiskOperation::kWrite, 1,
                  ENOSPC, kErrorDiskFull},
        FaultCase{"TinyTafelShortWrite", '4', true, kLastTafelQuestion, DiskOperation::kWrite, 1,
                  0, kErrorDiskFull},
        FaultCase{"TinyTafelFolderReadOnly", '4', true, kLastTafelQuestion, DiskOperation::kOpen,
                  1, EACCES, kErrorAccessDenied},
        // The scratch pair's first write-back, as the collection starts.
        FaultCase{"ScratchStoreDiskFull", '4', true, "FILE TO CONVERT", DiskOperation::kWrite, 1,
                  ENOSPC, kErrorDiskFull},
        FaultCase{"CopyDiskFull", '3', true, "SELECT 1 2 3 or 0", DiskOperation::kWrite, 1,
                  ENOSPC, kErrorDiskFull},
        FaultCase{"CopyFolderReadOnly", '3', true, "SELECT 1 2 3 or 0", DiskOperation::kOpen, 2,
                  EACCES, kErrorAccessDenied},
        // A new configuration file on a full disk: its first record fails.
        FaultCase{"ConfigurationDiskFull", '4', false, "To which DRIVE/PATH",
                  DiskOperation::kWrite, 1, ENOSPC, kErrorDiskFull},
        // The GEDCOM file cannot be read (permission bits do not stop root).
        FaultCase{"GedcomUnreadableForTafel", '4', true, "FILE TO CONVERT", DiskOperation::kOpen,
                  1, EACCES, kErrorAccessDenied},
        FaultCase{"GedcomUnreadableForCopy", '3', true, "SELECT 1 2 3 or 0",
                  DiskOperation::kOpen, 1, EACCES, kErrorAccessDenied}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return param.param.what; });

}  // namespace
}  // namespace kestro
