// Option 4's run and the ways out: the shutdown sequence reaches its store.
#include "tafel/tiny_tafel_run.h"

#include "common/ways_out.h"
#include "support/kestro_test.h"

namespace kestro {
namespace {

class TinyTafelRunTest : public KestroTest {};

TEST_F(TinyTafelRunTest, ShutdownDeletesScratchFilesWhenDue) {
  program.outputDirectory = "C:\\OUT\\";
  WriteFile("OUT/TEMP.DBI", "i");
  WriteFile("OUT/TEMP.DBD", "d");
  EXPECT_EQ(RunDialogue([&] { ShutdownSequence(program); }), 0);
  EXPECT_TRUE(FileExists("OUT/TEMP.DBI"));  // option 4 did not run: kept

  // Option 4 ended by the shutdown sequence removes the pair it found.
  const auto optionFour = [&] {
    TinyTafelRun run(program);
    run.state().SubmitterMention = true;
    ShutdownSequence(program);
  };
  EXPECT_EQ(RunDialogue(optionFour), 0);
  EXPECT_FALSE(FileExists("OUT/TEMP.DBI"));
  EXPECT_FALSE(FileExists("OUT/TEMP.DBD"));

  // Missing scratch files are no failure.
  EXPECT_EQ(RunDialogue(optionFour), 0);
}

}  // namespace
}  // namespace kestro
