/*
 * Checks how a GedcomInput keeps its open file and read position when it is moved. CloseAllFiles
 * must still close it after the move. A failed open must leave nothing in program.filesToClose.
 */
#include "gedcom/gedcom_input.h"

#include <optional>
#include <utility>

#include "support/kestro_test.h"

namespace kestro {
namespace {

class GedcomInputTest : public KestroTest {};

TEST_F(GedcomInputTest, EveryWayOutClosesItWhereverItMoved) {
  WriteFile("FAM.GED", "0 HEAD\r\n0 TRLR\r\n");
  std::optional<GedcomInput> held;
  {
    GedcomInput opened(program, "C:FAM.GED");
    EXPECT_EQ(opened.Lines().NextLine(), "0 HEAD");
    // The moved-from object is destroyed at the next brace; the file must stay open in held.
    held.emplace(std::move(opened));
  }
  ASSERT_TRUE(held->IsOpen());
  EXPECT_EQ(held->Lines().NextLine(), "0 TRLR");  // read on where it was
  CloseAllFiles(program);
  EXPECT_FALSE(held->IsOpen());
  // Closed, the file can be opened again (an open one refuses with 55).
  GedcomInput again(program, "C:FAM.GED");
  EXPECT_TRUE(again.IsOpen());
  // Destroying the already closed held object must not close the file opened again on the same
  // name.
  held.reset();
  EXPECT_TRUE(again.IsOpen());
}

TEST_F(GedcomInputTest, MissingFileFailsAndLeavesNothingToClose) {
  try {
    GedcomInput missing(program, "C:NONE.GED");
    FAIL() << "opened a missing file";
  } catch (const RunTimeError& error) {
    // 53 is the code raised when the file is missing.
    EXPECT_EQ(error.code, 53);
  }
  EXPECT_TRUE(program.filesToClose.empty());
}

}  // namespace
}  // namespace kestro
