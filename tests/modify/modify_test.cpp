// Option 3's dialogue: the menu, the copy's name and an earlier copy, and
// the inputs it refuses before copying.
#include "modify/modify.h"

#include <string>
#include <string_view>

#include "modification_fixture.h"

namespace kestro {
namespace {

class ModifyTest : public ModificationTest {};

TEST_F(ModifyTest, MenuBeepsAtHighDigitsAndLeavesOnOtherKeys) {
  Select("SMITH.GED", kFamily);
  for (const char* keys : {"5X", "90", "\x1b", "\r", "a"}) {
    device.beeps = 0;
    EXPECT_EQ(Run(keys), -1) << keys;
    EXPECT_EQ(device.beeps, static_cast<int>(std::string_view(keys).size()) - 1) << keys;
    EXPECT_FALSE(FileExists("MSMITH.GED")) << keys;
  }
  // The menu is written again below itself, the screen not cleared.
  device.frames.clear();
  Run("7X");
  ASSERT_EQ(device.frames.size(), 2u);
  const std::string& second = device.frames[1];
  // The marker of the single-key input stays behind the first menu's last line.
  EXPECT_NE(second.find("  0 Return to previous menu\n SELECT 1 2 3 or 0\xE2\x96\xAC\n"
                        " Select Number for the modifications you want to make to "
                        "C:\\GED\\SMITH.GED\n"
                        "  1 Change INDIVIDUAL names to all caps, or\n"
                        "  2 Change INDIVIDUAL names to first letter caps only, or\n"
                        "  3 Abbreviate STATE names, or\n"
                        "  0 Return to previous menu\n"
                        " SELECT 1 2 3 or 0"),
            std::string::npos)
      << second;
}

TEST_F(ModifyTest, ExistingCopyIsReplacedOnlyWhenTheUserSaysSo) {
  // TORTURE1 and TORTURE2 both give MTORTURE.GED: the second asks first.
  Select("TORTURE2.GED", kFamily);
  const std::string earlier = "0 HEAD\r\n0 TRLR\r\n";
  struct Case {
    const char* keys;
    bool replaced;
    int beeps;
  } cases[] = {
      {"1n", false, 0},
      {"1xN", false, 1},
      {"1y", true, 1},  // the beep of the completion
      {"1\r", true, 1},
  };
  for (const Case& c : cases) {
    WriteFile("MTORTURE.GED", earlier);
    device.beeps = 0;
    AfterModification after = AfterModification::kMainMenu;
    Type(c.keys);
    const int status = RunDialogue([&] { after = RunModification(program); });
    EXPECT_TRUE(ScreenHas("\nMTORTURE.GED exists. Replace it (Y or n)? ")) << c.keys << ScreenNow();
    EXPECT_EQ(device.beeps, c.beeps) << c.keys;
    if (c.replaced) {
      EXPECT_EQ(status, 0) << c.keys;
      EXPECT_NE(ReadFile("MTORTURE.GED"), earlier) << c.keys;
      EXPECT_TRUE(ScreenHas("NAMES CONVERTED")) << c.keys;
    } else {
      EXPECT_EQ(status, -1) << c.keys;
      EXPECT_EQ(after, AfterModification::kFileSelection) << c.keys;
      EXPECT_EQ(ReadFile("MTORTURE.GED"), earlier) << c.keys;
    }
  }
}

TEST_F(ModifyTest, OutputThatIsTheInputIsRefusedUntouched) {
  // MMMMMMMM.GED gives MMMMMMMM.GED again; with one folder for both it would
  // be emptied by its own copy.
  program.outputDirectory = program.gedcomDirectory;
  Select("MMMMMMMM.GED", kFamily);
  EXPECT_EQ(RunFailing("1"), kErrorFileAlreadyOpen);
  EXPECT_EQ(ReadFile("GED/MMMMMMMM.GED"), kFamily);
  // The same folder under another spelling is caught too.
  program.outputDirectory = "C:GED\\";
  EXPECT_EQ(RunFailing("2"), kErrorFileAlreadyOpen);
  EXPECT_EQ(ReadFile("GED/MMMMMMMM.GED"), kFamily);
}

TEST_F(ModifyTest, MissingInputFailsBeforeOutputIsCreated) {
  program.selectedFileName = "GONE.GED";
  program.selectedGedcomFile = "C:\\GED\\GONE.GED";
  int code = RunFailing("1");
  EXPECT_TRUE(code == kErrorFileNotFound || code == kErrorPathNotFound) << code;
  EXPECT_FALSE(FileExists("MGONE.GED"));
}

}  // namespace
}  // namespace kestro
