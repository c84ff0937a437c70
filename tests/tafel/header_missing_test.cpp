// The help for a file that names no submitter.
#include <string>
#include <vector>

#include "header_fixture.h"

namespace kestro {
namespace {

TEST_F(SubmitterHeaderTest, HelpShowsBothFormsWithAHighlightedOr) {
  // A header with no submitter shows the help and waits for one key; "x" ends the pause, and the
  // status 0, not the -1 of a finished dialogue, marks this path.
  ASSERT_EQ(Header("0 HEAD\r\n0 TRLR\r\n", "x"), 0);
  EXPECT_EQ(device.beeps, 1);
  const Screen& help = device.frameScreens.at(0);
  EXPECT_EQ(ScreenRowText(help, 1), "This gedcom file does not contain SUBMitter's data!");
  EXPECT_EQ(ScreenRowText(help, 7), "     0 @S1@ SUBM");
  EXPECT_EQ(ScreenRowText(help, 13), "          or");
  // The highlight can only be checked by colour: one cell has foreground 10, while the row after
  // keeps the program's foreground.
  EXPECT_EQ(help.Row(12)[10].foreground, 10);
  EXPECT_EQ(help.Row(14)[0].foreground, program.foreground);
  EXPECT_EQ(ScreenRowText(help, 15), "For PAF version 2.0 gedcom files add:");
  EXPECT_EQ(ScreenRowText(help, 20), "     2 PHON number            <---");
  EXPECT_EQ(ScreenRowText(help, 23), "Press any key to continue...");
  // The help path leaves no file queued for closing.
  EXPECT_TRUE(program.filesToClose.empty());
}

}  // namespace
}  // namespace kestro
