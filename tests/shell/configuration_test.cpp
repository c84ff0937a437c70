// KESTRO.CFN and the two directory questions: the bytes written, the
// answers accepted and refused, the confirmation, and the reading failures
// that only lead to the questions.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/disk_faults.h"
#include "platform/run_time_error.h"
#include "shell/configuration.h"
#include "support/shell_fixture.h"

namespace kestro {
namespace {

std::string Record(const std::string& text) {
  std::string record = text.substr(0, 72);
  record.resize(72, ' ');
  return record;
}

std::string Cfn(const std::string& gedcom, const std::string& output, const std::string& colours) {
  return Record(gedcom) + Record(output) + Record(colours);
}

const std::string kGedcomQuestion = "Which DRIVE/PATH will contain the xxxxxxxx.GED data files?";
const std::string kFileSelection = "DATA FILES AVAILABLE IN DEFAULT DRIVE:";

class ConfigurationTest : public ShellTest {
 protected:
  ConfigurationTest() {
    WriteFile("SMITH.GED", "0 HEAD\r\n0 TRLR\r\n");
    std::filesystem::create_directories(driveC / "OUT");
  }

  ~ConfigurationTest() override { ClearDiskFaults(); }

  // Runs the dialogue under the error handling; Enter alone at the file
  // selection ends it with status 0.
  int Configure(std::string_view keys) {
    Type(keys);
    return RunHandled([&] { ConfigureAndSelect(program); });
  }

  bool Shown(std::string_view text) const {
    for (const std::string& frame : device.frames) {
      if (frame.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string LastFrameRow(int row) const {
    const std::string& frame = device.frames.back();
    std::size_t start = 0;
    for (int i = 1; i < row; ++i) start = frame.find('\n', start) + 1;
    return frame.substr(start, frame.find('\n', start) - start);
  }
};

TEST_F(ConfigurationTest, FirstRunBeepsAsksBothAndWritesThreeRecords) {
  EXPECT_EQ(Configure("c\rc:\\out\\\r\r"), 0);
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(device.frames[0].substr(0, kGedcomQuestion.size()), kGedcomQuestion);
  EXPECT_EQ(ReadFile("KESTRO.CFN"), Cfn("C:", "C:\\OUT\\", " 14, 0, 1"));
  EXPECT_EQ(ReadFile("KESTRO.CFN").size(), 216u);
  EXPECT_EQ(program.gedcomDirectory, "C:");
  EXPECT_EQ(program.outputDirectory, "C:\\OUT\\");
  EXPECT_TRUE(Shown(kFileSelection));
  EXPECT_FALSE(program.configFile);  // closed while the selection is shown
}

TEST_F(ConfigurationTest, DirectoryAnswersAcceptedAndRefused) {
  WriteFile("CD/LEE.GED", "");
  std::filesystem::create_directories(driveC / "EMPTY");
  struct Case {
    const char* typed;
    bool outputQuestion;
    const char* stored;  // nullptr: refused, asked again
    const char* slip;    // the line of a typing slip; empty: a beep alone
  } cases[] = {
      {"a", false, nullptr, "A: cannot be read"},
      {"c", false, "C:", ""},
      {"cd\\", false, "CD\\", ""},
      {"c:\\empty\\", false, nullptr, "No GEDCOM file in C:\\EMPTY\\"},
      {"c:\\none\\", false, nullptr, "C:\\NONE\\ does not exist"},
      {"c:\\smith.ged\\", false, nullptr, "C:\\SMITH.GED\\ does not exist"},
      {"e:", true, nullptr, "E: cannot be read"},
      {"c:\\out\\", true, "C:\\OUT\\", ""},
      {"c:\\empty\\", true, "C:\\EMPTY\\", ""},
      {"c:\\none\\", true, nullptr, "C:\\NONE\\ does not exist"},
      {"C:\\GED", false, nullptr, ""},
      {"F:", true, nullptr, ""},
      {"", false, nullptr, ""},
      {"1", true, nullptr, ""},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.typed) + (c.outputQuestion ? " (output)" : "");
    std::filesystem::remove(driveC / "KESTRO.CFN");
    device.beeps = 0;
    device.frames.clear();
    program.gedcomDirectory = program.outputDirectory = "";
    std::string typed = std::string(c.typed) + "\r";
    // Accepted answers then lead on; refused ones are followed by c.
    std::string keys = c.outputQuestion ? "c\r" + typed : typed;
    if (!c.stored) keys += "c\r";
    if (!c.outputQuestion) keys += "c\r";
    // Input ends at the file selection.
    EXPECT_EQ(Configure(keys), 3) << what;
    EXPECT_EQ(device.beeps, c.stored ? 1 : 2) << what;
    const std::string& got = c.outputQuestion ? program.outputDirectory : program.gedcomDirectory;
    EXPECT_EQ(got, c.stored ? c.stored : "C:") << what;
    // The question again shows what was wrong, just above its "? ".
    if (*c.slip != '\0') {
      const std::string& again = device.frames[c.outputQuestion ? 2 : 1];
      EXPECT_NE(again.find(std::string(c.slip) + "\n?\n"), std::string::npos) << what << again;
    }
  }
}

TEST_F(ConfigurationTest, FolderWithoutGedcomFilesIsSaidAndAskedAgain) {
  // Confirmed from KESTRO.CFN, the folder lists no GEDCOM file when the
  // selection comes: the line, the GEDCOM-directory question, and the file
  // as it was until new answers are given.
  const std::string stored = Cfn("C:\\OUT\\", "C:", " 14, 0, 1");
  WriteFile("KESTRO.CFN", stored);
  EXPECT_EQ(Configure("y"), 3);
  EXPECT_EQ(device.beeps, 1);
  ASSERT_EQ(device.frames.size(), 2u);
  EXPECT_EQ(device.frames[1].substr(0, kGedcomQuestion.size()), kGedcomQuestion);
  EXPECT_EQ(LastFrameRow(3), "No GEDCOM file in C:\\OUT\\");
  EXPECT_EQ(ReadFile("KESTRO.CFN"), stored);
  EXPECT_FALSE(Shown("RUN-TIME ERROR"));

  // New answers are written and the selection follows.
  program.exitStatus = 0;  // the first run ended when its input did
  EXPECT_EQ(Configure("yc\rc\r\r"), 0);
  EXPECT_EQ(ReadFile("KESTRO.CFN"), Cfn("C:", "C:", " 14, 0, 1"));
  EXPECT_TRUE(Shown(kFileSelection));
}

TEST_F(ConfigurationTest, QEndsAtTheFirstQuestionAndGoesBackAtTheSecond) {
  EXPECT_EQ(Configure("q\r"), 0);
  EXPECT_EQ(Row(4), std::string(14, ' ') + "Thank you for using KESTRO");

  device.beeps = 0;
  device.frames.clear();
  EXPECT_EQ(Configure("c\rq\r"), 3);  // input ends at the first question again
  EXPECT_EQ(device.beeps, 2);        // the reading's, then Q's
  ASSERT_EQ(device.frames.size(), 3u);
  EXPECT_EQ(device.frames[2].substr(0, kGedcomQuestion.size()), kGedcomQuestion);
  EXPECT_EQ(ReadFile("KESTRO.CFN"), "");  // nothing written
}

TEST_F(ConfigurationTest, ConfirmationInTheStoredColours) {
  WriteFile("KESTRO.CFN", Cfn("C:", "C:\\OUT\\", " 15, 1, 4"));
  EXPECT_EQ(Configure("\r\r"), 0);  // Enter accepts, Enter ends the selection
  EXPECT_EQ(device.beeps, 0);
  const Screen& confirmation = device.frameScreens[0];
  auto row = [&](int r) { return ScreenRowText(confirmation, r); };
  EXPECT_EQ(row(9), "");
  EXPECT_EQ(row(10), "Your gedcom (xxxxxxxx.GED) file is located in C:");
  EXPECT_EQ(row(11), "Your outputs will be saved to C:\\OUT\\");
  EXPECT_EQ(row(12), "Is this what you want ( Y or n )? \u25AC");
  EXPECT_EQ(confirmation.Row(9)[0].foreground, 15);
  EXPECT_EQ(confirmation.Row(9)[0].background, 1);
  EXPECT_EQ(confirmation.border, 4);
  EXPECT_EQ(confirmation.Row(11)[0].foreground, 10);  // the question in bright green
  EXPECT_EQ(confirmation.Row(11)[34].foreground, 15 + 16);
  EXPECT_EQ(program.foreground, 15);
  EXPECT_TRUE(Shown(kFileSelection));
  EXPECT_EQ(ReadFile("KESTRO.CFN"), Cfn("C:", "C:\\OUT\\", " 15, 1, 4"));  // untouched
}

TEST_F(ConfigurationTest, ConfirmationAnswers) {
  WriteFile("KESTRO.CFN", Cfn("C:", "C:\\OUT\\", " 14, 0, 1"));
  WriteFile("GED/JONES.GED", "");
  // An unknown key beeps and asks again; N leads to the questions.
  EXPECT_EQ(Configure("xnc:\\ged\\\rc:\r\r"), 0);
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(ReadFile("KESTRO.CFN"), Cfn("C:\\GED\\", "C:", " 14, 0, 1"));
  // Q ends the program.
  EXPECT_EQ(Configure("q"), 0);
  EXPECT_EQ(Row(13), std::string(14, ' ') + "Thank you for using KESTRO");
}

TEST_F(ConfigurationTest, UndecodableFilesBeepAndAsk) {
  struct Case {
    const char* what;
    std::string contents;
  } cases[] = {
      {"zero bytes", ""},
      {"record 3 alone", std::string(144, '\0') + Record(" 14, 1, 12")},
      {"record 1 without a blank", Cfn("C:\\" + std::string(68, 'X') + "\\", "C:", " 14, 0, 1")},
      {"colours with one comma", Cfn("C:", "C:", " 14, 0")},
      {"colours cut short", Cfn("C:", "C:", "").substr(0, 150)},
  };
  for (const Case& c : cases) {
    WriteFile("KESTRO.CFN", c.contents);
    device.beeps = 0;
    device.frames.clear();
    EXPECT_EQ(Configure(""), 3) << c.what;
    EXPECT_EQ(device.beeps, 1) << c.what;
    ASSERT_EQ(device.frames.size(), 1u) << c.what;
    EXPECT_EQ(device.frames[0].substr(0, kGedcomQuestion.size()), kGedcomQuestion) << c.what;
  }
}

TEST_F(ConfigurationTest, ValuesReadBeforeTheFailureStay) {
  // A good record 1 with a bad colour record: the directory is in force
  // while the questions are asked.
  WriteFile("KESTRO.CFN", Cfn("C:\\GED\\", "C:\\OUT\\", "14 0 1"));
  EXPECT_EQ(Configure(""), 3);
  EXPECT_EQ(program.gedcomDirectory, "C:\\GED\\");
  EXPECT_EQ(program.outputDirectory, "C:\\OUT\\");
}

TEST_F(ConfigurationTest, LongDirectoryIsCutAndAskedForAgainNextTime) {
  std::string longDirectory = "C:\\" + std::string(70, 'X') + "\\";  // 74 characters
  std::filesystem::create_directories(driveC / std::string(70, 'X'));
  EXPECT_EQ(Configure("c\r" + longDirectory + "\r"), 3);  // input ends in the selection
  EXPECT_EQ(ReadFile("KESTRO.CFN").substr(72, 72), longDirectory.substr(0, 72));
  device.beeps = 0;
  device.frames.clear();
  EXPECT_EQ(Configure(""), 3);
  EXPECT_EQ(device.beeps, 1);
  EXPECT_EQ(device.frames[0].substr(0, kGedcomQuestion.size()), kGedcomQuestion);
}

TEST_F(ConfigurationTest, ReadFailureOnlyBeepsButOpenFailureIsReported) {
  WriteFile("KESTRO.CFN", Cfn("C:", "C:", " 14, 0, 1"));
  InjectDiskFault(DiskOperation::kRead, 2, EIO);
  EXPECT_EQ(Configure("c\rc\r\r"), 0);
  EXPECT_EQ(device.beeps, 1);
  EXPECT_FALSE(Shown("RUN-TIME ERROR"));

  InjectDiskFault(DiskOperation::kOpen, 1, EACCES);
  EXPECT_EQ(Configure(" "), 1);
  EXPECT_EQ(Row(2), "Error code is  75");
}

TEST_F(ConfigurationTest, ColourOutsideTheConsoleRangesIsErrorFive) {
  // The error report still ends normally, in the colours that were shown.
  WriteFile("KESTRO.CFN", Cfn("C:", "C:", " 40, 0, 1"));
  program.foreground = 14;
  EXPECT_EQ(Configure(" "), 1);
  EXPECT_EQ(Row(2), "Error code is  5");
  EXPECT_EQ(Row(6), std::string(14, ' ') + "Thank you for using KESTRO");
  EXPECT_EQ(program.foreground, 14);
}

TEST_F(ConfigurationTest, BorderTwelveFromOptionFiveReadsBackAsTwelve) {
  // Option 5 on a first run writes record 3 alone; option 3 then asks for
  // the directories and keeps the colours; the next run confirms them.
  Type(" 514,1,12\r3c\rc\r\r");
  EXPECT_EQ(RunWholeProgram(), 0);
  EXPECT_EQ(ReadFile("KESTRO.CFN"), Cfn("C:", "C:", " 14, 1, 12"));
  device.frames.clear();
  device.frameScreens.clear();
  Type(" 3y\r");
  EXPECT_EQ(RunWholeProgram(), 0);
  bool confirmed = false;
  for (const Screen& screen : device.frameScreens) {
    if (ScreenRowText(screen, 12).rfind("Is this what you want", 0) == 0) {
      EXPECT_EQ(screen.border, 12);
      confirmed = true;
    }
  }
  EXPECT_TRUE(confirmed);
}

}  // namespace
}  // namespace kestro
