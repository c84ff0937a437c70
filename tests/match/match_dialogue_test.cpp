// Option 6 on the test console: your Tafel chosen from the output
// directory, the folder of the others, the report in pages, NAME.MAT.
#include "match/match_dialogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/kestro_test.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

class MatchDialogueTest : public KestroTest {
 protected:
  // Drive C: holds the Tafels of the command-line test's folder.
  void HoldTafels(const std::string& folder = "") {
    const char* source = std::getenv("KESTRO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path tafels = fs::path(source) / "tests/e2e/match/tafels";
    fs::create_directories(driveC / folder);
    for (const auto& entry : fs::directory_iterator(tafels)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), driveC / folder / entry.path().filename());
    }
  }

  static std::string Golden(const std::string& name) {
    std::ifstream in(fs::path(std::getenv("KESTRO_SOURCE_DIR")) / "tests/e2e/match" / name,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Every frame shown, one after another.
  std::string Frames() const {
    std::string all;
    for (const std::string& frame : device.frames) all += frame + "\n\f\n";
    return all;
  }
};

TEST_F(MatchDialogueTest, ReportInPagesAndBesideYourTafel) {
  HoldTafels();
  Choose(0, "C:", "C:");
  // Your Tafel typed without ".TT", Enter for the output drive, then a key
  // for each page and one at the end.
  Type("mine\r\r     ");
  EXPECT_EQ(RunDialogue([&] { RunMatchDialogue(program); }), -1);
  EXPECT_EQ(ReadFile("MINE.MAT"), Golden("MINE.MAT"));
  const std::string frames = Frames();
  EXPECT_NE(frames.find("TINY TAFELS AVAILABLE IN OUTPUT DRIVE:"), std::string::npos);
  EXPECT_NE(frames.find("LONGNA~1.TT"), std::string::npos);
  EXPECT_NE(frames.find("SELECT YOUR TINY TAFEL (xxxxxxxx.TT):"), std::string::npos);
  EXPECT_NE(frames.find("Which DRIVE/PATH holds the Tiny Tafels to compare with\n"
                        "(Enter: the output drive)?\n?"),
            std::string::npos);
  // Pages of at most 22 report lines, each ended by the pause prompt.
  EXPECT_NE(frames.find("MINE.TT, 5 surname lines"), std::string::npos);
  EXPECT_NE(frames.find("Read 4 Tafels with 7 surname lines in 3 files: 5 matches in 3 Tafels"),
            std::string::npos);
  for (const std::string& frame : device.frames) {
    if (!frame.starts_with("MINE.TT, 5 surname lines\n")) continue;
    std::vector<std::string> rows;
    std::stringstream lines(frame);
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    ASSERT_GE(rows.size(), 24u);
    EXPECT_NE(rows[21], "");  // 22 lines of the report
    EXPECT_EQ(rows[22], "");
    EXPECT_EQ(rows[23], "Press any key to continue...");
  }
  EXPECT_NE(device.frames.back().find("lines 1-4: no W line\n\nPress any key to continue..."),
            std::string::npos)
      << device.frames.back();
}

TEST_F(MatchDialogueTest, TypingSlipsAndEnterGoBack) {
  HoldTafels();
  Choose(0, "C:", "C:");
  // A Tafel that is not there, a folder that does not exist, then the menu.
  Type("NOPE\rMINE.TT\rC:\\NOWHERE\\\r");
  EXPECT_EQ(RunDialogue([&] { RunMatchDialogue(program); }), -2);
  const std::string frames = Frames();
  EXPECT_NE(frames.find("NOPE.TT is not in C:\nSELECT YOUR TINY TAFEL"), std::string::npos)
      << frames;
  EXPECT_NE(frames.find("C:\\NOWHERE\\ does not exist\n?"), std::string::npos) << frames;
  EXPECT_EQ(device.beeps, 2);
  EXPECT_FALSE(FileExists("MINE.MAT"));

  Type("\r");
  device.frames.clear();
  EXPECT_EQ(RunDialogue([&] { RunMatchDialogue(program); }), -1);
  EXPECT_FALSE(FileExists("MINE.MAT"));
}

TEST_F(MatchDialogueTest, AnEarlierReportIsReplacedOnlyWhenAsked) {
  HoldTafels();
  WriteFile("MINE.MAT", "earlier");
  Choose(0, "C:", "C:");
  // Three pages, a key for each.
  Type("MINE\r\rn   ");
  EXPECT_EQ(RunDialogue([&] { RunMatchDialogue(program); }), -1) << Frames();
  EXPECT_NE(Frames().find("MINE.MAT exists. Replace it (Y or n)?"), std::string::npos);
  EXPECT_NE(Frames().find("Best matches:"), std::string::npos);  // shown all the same
  EXPECT_EQ(ReadFile("MINE.MAT"), "earlier");

  Type("MINE\r\r\r   ");
  EXPECT_EQ(RunDialogue([&] { RunMatchDialogue(program); }), -1);
  EXPECT_EQ(ReadFile("MINE.MAT"), Golden("MINE.MAT"));
}

TEST_F(MatchDialogueTest, OthersFromAnotherFolder) {
  HoldTafels();
  HoldTafels("OTHERS");
  fs::remove(driveC / "OTHERS" / "OTHER1.TT");
  fs::remove(driveC / "OTHER2.TT");
  Choose(0, "C:", "C:");
  Type("MINE\rc:\\others\\\r     ");
  EXPECT_EQ(RunDialogue([&] { RunMatchDialogue(program); }), -1) << Frames();
  const std::string report = ReadFile("MINE.MAT");
  // The folder's own MINE.TT is another file, read like the rest.
  EXPECT_NE(report.find("Read 4 Tafels with 9 surname lines in 3 files"), std::string::npos)
      << report;
  EXPECT_EQ(report.find("OTHER1.TT"), std::string::npos);
  EXPECT_NE(report.find("\r\nOTHER2.TT, Tafel 1\r\n"), std::string::npos);
}

TEST_F(MatchDialogueTest, NoTafelToChoose) {
  Choose(0, "C:", "C:");
  Type(" ");
  EXPECT_EQ(RunDialogue([&] { RunMatchDialogue(program); }), -1);
  EXPECT_NE(Frames().find("No Tiny Tafel (xxxxxxxx.TT) in C:"), std::string::npos);
}

TEST(MatchReportFileNameTest, BesideYourTafel) {
  EXPECT_EQ(MatchReportFileName("C:\\TT\\SMITH.TT"), "C:\\TT\\SMITH.MAT");
  EXPECT_EQ(MatchReportFileName("C:MYTAFE~1.TT"), "C:MYTAFE~1.MAT");
}

}  // namespace
}  // namespace kestro
