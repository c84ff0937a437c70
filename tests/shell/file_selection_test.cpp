// The GEDCOM file selection: names tested and built, the ways out of the
// screen and the listing's failures.
#include <gtest/gtest.h>

#include <regex>

#include "shell/file_selection.h"
#include "support/shell_fixture.h"

namespace kestro {
namespace {

class FileSelectionTest : public ShellTest {
 protected:
  // Runs the selection screen under the error handling.
  int Select(std::string_view keys) {
    Type(keys);
    return RunHandled([&] { FileSelection(program); });
  }
};

TEST_F(FileSelectionTest, NamesTestedAndBuilt) {
  program.gedcomDirectory = "C:\\GED\\";
  struct Case {
    const char* name;         // as typed, already folded to upper case
    const char* selectedName;  // nullptr: rejected
  } cases[] = {
      {"SMITH", "SMITH.GED"},
      {"FAMILY.GED", "FAMILY.GED"},
      {"ABCDEFGH", "ABCDEFGH.GED"},
      {"ABCDEFGH.GED", "ABCDEFGH.GED"},
      {"ABCDEFGHI", nullptr},
      {"ABCDEFGHI.GED", nullptr},
      {"SMITH.TXT", nullptr},
      {"SMITH.", nullptr},
      {"SMITH.GED.TXT", nullptr},
  };
  for (const Case& c : cases) {
    program.selectedFileName = program.selectedGedcomFile = "";
    EXPECT_EQ(SelectGedcomFile(program, c.name), c.selectedName != nullptr) << c.name;
    if (c.selectedName) {
      EXPECT_EQ(program.selectedFileName, c.selectedName) << c.name;
      EXPECT_EQ(program.selectedGedcomFile, std::string("C:\\GED\\") + c.selectedName) << c.name;
    }
  }
}

TEST_F(FileSelectionTest, RejectedNameBeepsAndRedrawsThenEnterEnds) {
  program.gedcomDirectory = "C:";
  WriteFile("SMITH.GED", "");
  EXPECT_EQ(Select("smith.txt\r\r"), 0);
  EXPECT_EQ(device.beeps, 1);
  ASSERT_EQ(device.frames.size(), 2u);
  // The same screen again (the free bytes may move meanwhile).
  std::regex freeBytes(" \\d+ Bytes free");
  EXPECT_EQ(std::regex_replace(device.frames[0], freeBytes, "#"),
            std::regex_replace(device.frames[1], freeBytes, "#"));
  const std::vector<std::string> expected = {
      "DATA FILES AVAILABLE IN DEFAULT DRIVE:",
      "",
      "SMITH   .GED",
  };
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(Row(row), expected[row - 1]) << row;
  EXPECT_TRUE(std::regex_match(Row(4), std::regex(" \\d+ Bytes free"))) << Row(4);
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Row(6), "press Retrn (or Enter) to return to DOS");
  EXPECT_EQ(Row(7), "");
  EXPECT_EQ(Row(8), "SELECT GEDCOM (xxxxxxxx.GED) FILE TO CONVERT:");
  EXPECT_EQ(Row(9), std::string(14, ' ') + "Thank you for using KESTRO");
  EXPECT_EQ(program.selectedFileName, "");
}

TEST_F(FileSelectionTest, LowerCaseFileListedAndOpenedInUpperCase) {
  WriteFile("GED/smith.ged", "0 HEAD\r\n");
  program.gedcomDirectory = "C:\\GED\\";
  program.mainMenuChoice = 3;
  EXPECT_EQ(Select("smith\r"), 3);  // input ends in the option that follows
  EXPECT_EQ(ScreenRowText(device.frameScreens[0], 3), "SMITH   .GED");
  EXPECT_EQ(program.selectedGedcomFile, "C:\\GED\\SMITH.GED");
  InputFile opened(disk, program.selectedGedcomFile);
  EXPECT_EQ(opened.hostPath(), driveC / "GED" / "smith.ged");
}

TEST_F(FileSelectionTest, FolderThatListsNoGedcomFileLeavesASlip) {
  // The directory question follows (the caller asks it); nothing is drawn.
  WriteFile("GED/NOTES.TXT", "");
  struct Case {
    const char* directory;
    const char* line;
  } cases[] = {
      {"C:\\GED\\", "No GEDCOM file in C:\\GED\\"},
      {"C:\\NONE\\", "C:\\NONE\\ does not exist"},
      {"D:", "D: cannot be read"},
  };
  for (const Case& c : cases) {
    program.gedcomDirectory = c.directory;
    device.beeps = 0;
    bool selected = true;
    EXPECT_EQ(RunHandled([&] { selected = FileSelection(program); }), -1) << c.directory;
    EXPECT_FALSE(selected) << c.directory;
    EXPECT_EQ(program.typingSlip, c.line) << c.directory;
    EXPECT_EQ(device.beeps, 1) << c.directory;
    EXPECT_TRUE(device.frames.empty()) << c.directory;
    program.typingSlip.clear();
  }
}

TEST_F(FileSelectionTest, NameOfNoFileIsSaidAndAskedAgain) {
  program.gedcomDirectory = "C:";
  program.mainMenuChoice = 3;
  WriteFile("DEMO.GED", "0 HEAD\r\n");
  std::filesystem::create_directories(driveC / "OLD.GED");
  EXPECT_EQ(Select("demoo\rold\r\r"), 0);
  EXPECT_EQ(device.beeps, 2);
  ASSERT_EQ(device.frameScreens.size(), 3u);
  EXPECT_EQ(ScreenRowText(device.frameScreens[1], 8), "DEMOO.GED is not in C:");
  EXPECT_EQ(ScreenRowText(device.frameScreens[1], 9), "SELECT GEDCOM (xxxxxxxx.GED) FILE TO CONVERT:");
  EXPECT_EQ(ScreenRowText(device.frameScreens[2], 8), "OLD.GED is a folder, not a file");
  EXPECT_EQ(program.selectedFileName, "OLD.GED");  // Enter then ended the program
}

TEST_F(FileSelectionTest, OfferedFileStandsOnThePromptAsIfTyped) {
  program.gedcomDirectory = "C:";
  program.mainMenuChoice = 3;
  program.offeredFileName = "SMITHF~1.GED";
  WriteFile("Smith Family Tree 2026.ged", "0 HEAD\r\n");
  WriteFile("LEE.GED", "0 HEAD\r\n");
  // Enter takes it: the alias says which file it is, and option 3 follows.
  EXPECT_EQ(Select("\r"), 3);
  EXPECT_EQ(ScreenRowText(device.frameScreens[0], 8),
            "SELECT GEDCOM (xxxxxxxx.GED) FILE TO CONVERT:  SMITHF~1.GED");
  EXPECT_EQ(program.selectedGedcomFile, "C:SMITHF~1.GED");
  EXPECT_EQ(Row(9), "SMITHF~1.GED is Smith Family Tree 2026.ged");
  EXPECT_EQ(Row(11), " Select Number for the modifications you want to make to C:SMITHF~1.GED");

  // Backspace edits it; a name that is no alias gets no such line; Esc
  // empties the line, and Enter then still returns to DOS.
  device.frameScreens.clear();
  EXPECT_EQ(Select(std::string(12, '\b') + "lee\r"), 3);
  EXPECT_EQ(program.selectedFileName, "LEE.GED");
  EXPECT_EQ(Row(9), "");
  program.exitStatus = 0;  // the runs above ended when their input did
  EXPECT_EQ(Select("\x1b\r"), 0);
}

}  // namespace
}  // namespace kestro
